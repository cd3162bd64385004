#pragma once

#include "engine/spintext/SpinText.h"

#include <QString>

#include <atomic>
#include <optional>

class RunWindow;
class SynonymStore;

// What the rewrite steps work with besides the article: copied from the
// window when a run starts, or when the window calls a step on its own.
struct RunSettings
{
    QString ignoreWords;  // comma list of ignore words, items verbatim
    int rate = 0;         // the replace rate: its index 0 (Topmost) to 5 (Very Low)
    bool scramble = true; // temp.dat and the library's synonyms are scrambled
    SpinMarkers markers;
    SynonymStore* library = nullptr; // not owned; null: none is open
};

// The steps of the runs on the working files temp.dat and replacedtemp.dat
// in the working directory (UTF-16LE without mark, read and written whole;
// temp.dat scrambled while the settings say so), with the statistics box
// and the labels they fill. They work from any thread (the run's, or the
// UI thread when the window calls one on its own), reaching the window as
// RunWindow's rules say.
//
// Failure contract, for the run that calls them on its thread:
// - A working file that cannot be read or written is reported in a message
//   box naming the file; the step then ends with nullopt or false and leaves
//   the file as it was (a write replaces the file only when complete).
// - An abort (the flag given, polled before every word, line or entry) also
//   ends the step with nullopt or false, without writing temp.dat. The run
//   tells the two apart by the flag.
// - Library failures are not caught: DbError passes out of these methods to
//   the run's top. Without a library they throw DbError as well.
class RewriteSteps
{
public:
    RewriteSteps(RunWindow& window, RunSettings settings, const std::atomic<bool>& abort);

    // Writes the word list of text to temp.dat and returns it unscrambled.
    // nullopt on abort (temp.dat untouched, ENM_SELCHANGE given back to the
    // article editor) or on a write failure.
    [[nodiscard]] std::optional<QString> BuildWordList(const QString& text);
    // The WordStatistics of temp.dat, empty for an empty file; nullopt when
    // temp.dat cannot be read.
    [[nodiscard]] std::optional<QString> ComputeWordStatistics();
    // Adds one entry "word(12.5%)" per word to the statistics box; the
    // caller empties it first.
    void FillStatistics(const QString& statistics);
    // Adds n to the counter of the "Replaced:" label and rewrites its rate;
    // a label without a count stays as it is.
    void UpdateReplacedCount(int n);
    // Joins the list's runs of words that the library holds as one entry
    // and writes the list to temp.dat (an empty list is left alone: true).
    // false on abort (the list may hold merged entries, temp.dat keeps what
    // it held) or on a write failure.
    [[nodiscard]] bool MergePhrases(const QString& article, QString& list);
    // Fills temp.dat's entries with their synonyms at the rate, in the
    // word's form and case; article is the text the word list was made of.
    // false on abort or a file failure; temp.dat is then as before.
    [[nodiscard]] bool FillSynonyms(const QString& article);
    // Turns text into spin text from temp.dat, writes replacedtemp.dat and
    // updates the "Replaced:" label. On abort text keeps the groups written
    // so far, replacedtemp.dat their lines, and the result is false. false
    // also when a working file fails; text and replacedtemp.dat then stay.
    [[nodiscard]] bool BuildSpinText(QString& text);

private:
    RunWindow& m_window;
    RunSettings m_settings;
    const std::atomic<bool>& m_abort;
};
