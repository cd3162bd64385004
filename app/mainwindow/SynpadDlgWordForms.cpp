/*
 * Exposes the engine's word-form and synonym-conversion routines as methods of the main dialog.
 * Most methods hand GuardedLookUp a lambda that calls the matching *From function with the
 * SynonymStore it is given, and return whatever GuardedLookUp returns. The two in-place
 * conversions go through convertInPlace, so the engine only ever edits a copy. MakePluralForm is
 * the one method that needs no store and no guard.
 */
#include "app/mainwindow/SynpadDlg.h"

#include "app/mainwindow/GuardedLookUp.h"

#include "engine/wordforms/SynonymConversion.h"
#include "engine/wordforms/WordFormAnalysis.h"
#include "engine/wordforms/WordFormGeneration.h"
#include "platform/db/DbError.h"

namespace {

// An in-place conversion works on a copy, so that a failure half-way leaves
// no half-converted record: the record is emptied instead.
template <typename Conversion> void convertInPlace(CSynpadDlg& dialog, QString& record, Conversion conversion)
{
    // The lambda reads record through its reference when it runs, but writes only to its local
    // copy; record is assigned once, from GuardedLookUp's return value, after the look-up has
    // ended.
    record = GuardedLookUp(dialog, [&record, &conversion](SynonymStore& store) {
        QString converted = record;
        // The conversion gets the copy by reference and changes it there; the copy is what the
        // lambda returns.
        conversion(store, converted);
        return converted;
    });
}

} // namespace

QString CSynpadDlg::QueryIrregularBase(const QString& word)
{
    // Every query below follows this shape: arguments are captured by reference and stay valid
    // because the lambda runs inside the call.
    return GuardedLookUp(*this, [&](SynonymStore& store) { return QueryIrregularBaseFrom(store, word); });
}

QString CSynpadDlg::AnalyzeWordForm(const QString& word)
{
    return GuardedLookUp(*this, [&](SynonymStore& store) { return AnalyzeWordFormFrom(store, word); });
}

QString CSynpadDlg::MakePastTense(const QString& base)
{
    return GuardedLookUp(*this, [&](SynonymStore& store) { return MakePastTenseFrom(store, base); });
}

QString CSynpadDlg::MakePastParticiple(const QString& base)
{
    return GuardedLookUp(*this, [&](SynonymStore& store) { return MakePastParticipleFrom(store, base); });
}

QString CSynpadDlg::MakeIngForm(const QString& base)
{
    return GuardedLookUp(*this, [&](SynonymStore& store) { return MakeIngFormFrom(store, base); });
}

// Works by rule on the text alone, which is why this method can be const and needs no library.
QString CSynpadDlg::MakePluralForm(const QString& base) const
{
    return PluralFormByRule(base);
}

QString CSynpadDlg::MakeWordForm(const QString& base, const QString& tag)
{
    return GuardedLookUp(*this, [&](SynonymStore& store) { return MakeWordFormFrom(store, base, tag); });
}

void CSynpadDlg::InflectSynonyms(QString& record)
{
    // The record is converted as a whole; with no extra arguments the lambda captures nothing.
    convertInPlace(*this, record, [](SynonymStore& store, QString& text) { InflectSynonymsFrom(store, text); });
}

void CSynpadDlg::ConvertSynonymsToForm(QString& record, const QString& marker, const QString& tag)
{
    // The marker and tag are captured by reference and passed through unchanged for each
    // conversion.
    convertInPlace(*this, record,
                   [&](SynonymStore& store, QString& text) { ConvertSynonymsToFormFrom(store, text, marker, tag); });
}

QString CSynpadDlg::AgreePhrase(const QString& phrase, const QString& tag)
{
    return GuardedLookUp(*this, [&](SynonymStore& store) { return AgreePhraseFrom(store, phrase, tag); });
}

QString CSynpadDlg::InflectPhraseWord(int direction, const QString& phrase, const QString& tag,
                                      const QString& partOfSpeech)
{
    // direction and partOfSpeech go to the engine unchanged; their meaning is left to
    // InflectPhraseWordFrom.
    return GuardedLookUp(
        *this, [&](SynonymStore& store) { return InflectPhraseWordFrom(store, direction, phrase, tag, partOfSpeech); });
}

QString CSynpadDlg::GetSynonymsOfForm(const QString& word)
{
    // m_bScrambleData is read when the lambda runs, so the result follows the scramble setting as
    // it stands at the call.
    return GuardedLookUp(*this,
                         [&](SynonymStore& store) { return GetSynonymsOfFormFrom(store, word, m_bScrambleData); });
}

QString CSynpadDlg::GetSynonymsOfBases(const QString& answer)
{
    // Like GetSynonymsOfForm, but starting from an answer text; it uses the same scramble setting.
    return GuardedLookUp(*this,
                         [&](SynonymStore& store) { return GetSynonymsOfBasesFrom(store, answer, m_bScrambleData); });
}
