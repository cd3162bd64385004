#pragma once

#include "controls/richedit/RtfCodes.h"
#include "engine/generation/ArticleGenerator.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTextCharFormat>

#include <array>

// The RTF files of a run's generated articles, made straight from the
// generator's choices. The RTF of the text between the groups and of every
// alternative (with its replaced-word colour and, for a phrase, underline) is
// prepared once; an article is then one pass of appends. The bytes are those
// that the scratch editor writes for the article coloured there: the same
// text, fonts, colours and underlines, and the same tables in the same order.
class ArticleRtfWriter
{
public:
    // The formats, as the editor resolves them for its RTF, of an article's
    // text (CMyRichEditCtrl::WrittenFormatOf).
    struct Formats
    {
        QTextCharFormat defaults; // text without a format of its own
        QTextCharFormat plain;    // the text the generator left as it was
        QTextCharFormat word;     // a replaced word
        QTextCharFormat phrase;   // a replaced word with a blank after its first character
    };

    // The generator must outlive the writer; its "a" and "an" are written
    // as it changes them (ArticleGenerator::articleChanges).
    ArticleRtfWriter(const ArticleGenerator& generator, Formats formats);

    // The RTF file bytes of the article with these choices; its number of
    // changed groups (as ArticleGenerator::Article counts them) in changedGroups.
    QByteArray write(const QList<int>& choices, int* changedGroups = nullptr) const;
    // The RTF file bytes of a marked article text: every group begin marker
    // opens a replaced word up to the next end marker, both markers go.
    QByteArray writeMarked(const QString& markedText) const;

    // Whether write() appends the prepared pieces; a spin text whose pieces
    // could join across a group (a marker inside an alternative, a CR before
    // and an LF behind) goes through writeMarked instead.
    bool isPrepared() const { return m_prepared; }

private:
    enum Style : quint8 {
        Plain,
        Word,
        Phrase,
        StyleCount
    };

    // A piece of text as RTF: the paragraph ends it opens with, then the rest.
    // A piece without any character but paragraph ends sets no style.
    struct Piece
    {
        QByteArray lead;
        QByteArray rest;
        bool hasText = false;
    };
    struct PreparedAlternative
    {
        Piece piece;
        Style style = Plain;
        bool changed = false;
    };
    struct PreparedGroup
    {
        Piece before; // the text before the group
        QList<PreparedAlternative> alternatives;
    };
    // The tables and style codes of an article whose styles first appear in
    // one order (the tables number fonts and colours by first use).
    struct Layout
    {
        bool valid = false;
        QByteArray header;
        std::array<QByteArray, StyleCount> first; // the body's first style
        std::array<std::array<QByteArray, StyleCount>, StyleCount> change;
    };

    static Piece prepare(QStringView text);
    static int extendOrder(int order, Style style);
    const QTextCharFormat& formatOf(Style style) const;
    void prepareLayouts();
    // Appends piece in style to body, the style's codes first where it differs.
    void append(QByteArray& body, const Piece& piece, Style style, int& order, int& current) const;

    const ArticleGenerator& m_generator;
    Formats m_formats;
    bool m_prepared = false;
    QList<PreparedGroup> m_groups;
    Piece m_tail;
    qsizetype m_bodyReserve = 0;
    // By order: up to three styles in base 4 (style + 1 per digit, first
    // style lowest).
    std::array<Layout, 64> m_layouts;
};
