#pragma once

#include "controls/richedit/RichEditTypes.h"
#include "engine/spintext/SpinText.h"
#include "engine/text/WordToken.h"

class CMyRichEditCtrl;
class DbError;
class QWidget;
class SynonymStore;

// The main window as the synonym picker sees it: the article editor it
// replaces words in, the settings it reads, the word navigation it moves
// with, and the few services it asks for. The main window implements it and
// hands it to the picker it holds; all calls are for the UI thread.
class PickerWindow
{
public:
    // The working article (control 1002).
    virtual CMyRichEditCtrl& ArticleEditor() = 0;
    // Whether temp.dat and the library's synonyms are scrambled.
    virtual bool ScrambleData() const = 0;
    // The spin-group markers.
    virtual SpinMarkers GroupMarkers() const = 0;
    // The format a picked word gets (its colour counts).
    virtual CHARFORMATW ReplacedWordFormat() const = 0;
    // The library the look-ups query; null when none is open.
    virtual SynonymStore* Library() = 0;
    // The owner of the picker's message boxes, and the report of a library
    // failure.
    virtual QWidget* MessageOwner() = 0;
    virtual void ReportDatabaseError(const DbError& error) = 0;

    // The "Replaced:" label counts n more words.
    virtual void UpdateReplacedCount(int n) = 0;
    // The word before and after the caret (the window's word rule).
    virtual WordToken GetPrevWord() = 0;
    virtual WordToken GetNextWord() = 0;
    // Puts the caret into the next word, so that the picker moves there.
    virtual void JumpToNextWord() = 0;
    // The next placement of the picker moves the mouse onto it.
    virtual void MoveCursorToPickerNextTime() = 0;
    // Gives the keyboard back to the article editor.
    virtual void FocusArticle() = 0;

protected:
    ~PickerWindow() = default;
};
