#include "engine/spintext/PhraseMerge.h"

#include "engine/library/SynonymQueries.h"
#include "engine/text/TextNumbers.h"

#include <optional>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

bool isAsciiLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

QString rangeOf(const QString& text, int from, int to)
{
    if (from < 0 || to <= from)
        return {};
    return text.mid(from, to - from);
}

// One merging scan over a word list; the candidate is the phrase being grown.
// The scan reads the list as it was and writes the merged list once at its
// end: merging in place searched the list from its start and moved its tail
// at every merge.
class PhraseScan
{
public:
    PhraseScan(QString& list, const PhraseScanHooks& hooks)
        : m_list(list)
        , m_hooks(hooks)
    {}

    PhraseScanResult run();

private:
    PhraseScanResult scan();
    void startCandidate(const WordToken& token, qsizetype line);
    // Merges the lines of phrase [a, b) into one. endCrLf is the CR LF that
    // ends the phrase's last line, or -1 to find it by b.
    void merge(const QString& phrase, int a, int b, qsizetype endCrLf);
    // The candidate's first line, "[" a ","; -1 when the list has none.
    qsizetype firstLineOf(int a) const;

    QString& m_list;
    const PhraseScanHooks& m_hooks;
    QString m_merged;       // the list up to m_copied, with its merges
    qsizetype m_copied = 0; // lines before this are in m_merged
    QString m_phrase;       // P
    qsizetype m_line = 0;   // the candidate's first line in m_list
    int m_words = 0;        // n
    int m_start = 0;        // ps
    int m_end = 0;          // pe
    int m_lastGrow = 0;     // r_last
};

void PhraseScan::startCandidate(const WordToken& token, qsizetype line)
{
    m_phrase = token.strWord;
    m_line = line;
    m_words = 1;
    m_start = token.nStart;
    m_end = token.nEnd;
}

PhraseScanResult PhraseScan::run()
{
    const PhraseScanResult result = scan();
    if (m_copied > 0) {
        m_merged += QStringView(m_list).sliced(m_copied);
        m_list = std::move(m_merged);
    }
    return result;
}

PhraseScanResult PhraseScan::scan()
{
    if (m_list.isEmpty())
        return PhraseScanResult::EmptyList;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype crlf = m_list.indexOf(kCrLf, pos);
        if (crlf < 0 || crlf == pos)
            break;
        if (m_hooks.shouldStop && m_hooks.shouldStop())
            return PhraseScanResult::Stopped;
        const WordToken token = ParseEntryToken(m_list.mid(pos, crlf - pos));
        if (token.strWord.isEmpty())
            break;
        const qsizetype line = pos;
        pos = crlf + 2;
        if (m_words == 0) {
            startCandidate(token, line);
            continue;
        }
        const QString shorter = m_phrase;
        const int shorterEnd = m_end;
        m_phrase += m_hooks.articleText(m_end, token.nStart) + token.strWord;
        const int match = m_hooks.testPhrase(m_phrase);
        if (match & PHRASE_LONGER) {
            ++m_words;
            m_lastGrow = match;
            m_end = token.nEnd;
        } else if (match == PHRASE_EXACT) {
            merge(m_phrase, m_start, token.nEnd, crlf);
            m_phrase.clear();
            m_words = 0;
        } else {
            if (m_words >= 2 && (m_lastGrow & PHRASE_EXACT))
                merge(shorter, m_start, shorterEnd, -1);
            startCandidate(token, line);
        }
    }
    if (m_words >= 2 && (m_lastGrow & PHRASE_EXACT))
        merge(m_phrase, m_start, m_end, -1);
    return PhraseScanResult::Finished;
}

qsizetype PhraseScan::firstLineOf(int a) const
{
    // Starts are distinct and only line heads hold "[", so the candidate's
    // own first line is the list's first "[" a ",".
    const QString head = QLatin1Char('[') + QString::number(a) + QLatin1Char(',');
    if (QStringView(m_list).sliced(m_line).startsWith(head))
        return m_line;
    return m_list.indexOf(head, m_copied);
}

void PhraseScan::merge(const QString& phrase, int a, int b, qsizetype endCrLf)
{
    const qsizetype first = firstLineOf(a);
    if (first < 0)
        return;
    if (endCrLf < 0) {
        const qsizetype tail = m_list.indexOf(QLatin1Char(',') + QString::number(b) + QLatin1Char(']'), first);
        endCrLf = tail < 0 ? -1 : m_list.indexOf(kCrLf, tail);
        if (endCrLf < 0)
            return;
    }
    // The form tag of the earliest word that carries one, with the keys as base.
    const qsizetype colon = QStringView(m_list).sliced(first, endCrLf - first).indexOf(QLatin1Char(':'));
    QString lookup = QStringLiteral("()");
    if (colon >= 0) {
        const qsizetype at = first + colon;
        const qsizetype tagFrom = qMax<qsizetype>(at - 2, 0);
        lookup = QLatin1Char('(') + m_list.mid(tagFrom, at - tagFrom) + QLatin1Char(':') + phrase + QLatin1Char(')');
    }
    m_merged += QStringView(m_list).sliced(m_copied, first - m_copied);
    m_merged += QLatin1Char('[') + QString::number(a) + QLatin1Char(',') + QString::number(b) + QLatin1Char(']') +
        m_hooks.articleText(a, b) + lookup;
    m_copied = endCrLf;
    if (m_hooks.merged)
        m_hooks.merged(a, b);
}

} // namespace

bool IsPhraseText(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (!isAsciiLetter(c) && !(c >= u'0' && c <= u'9') && c != u' ' && c != u'\'' && c != u'-')
            return false;
    }
    return true;
}

QString GetEntryKey(const QString& line)
{
    const qsizetype colon = line.indexOf(QLatin1Char(':'), 1);
    if (colon > 0) {
        const qsizetype close = line.indexOf(QLatin1Char(')'), colon + 1);
        return close < 0 ? QString() : line.mid(colon + 1, close - colon - 1);
    }
    const qsizetype bracket = line.indexOf(QLatin1Char(']'), 1);
    if (bracket < 0)
        return {};
    const qsizetype open = line.indexOf(QLatin1Char('('), bracket + 1);
    return open < 0 ? QString() : line.mid(bracket + 1, open - bracket - 1);
}

WordToken ParseEntryToken(const QString& line)
{
    WordToken token{GetEntryKey(line), 0, 0};
    const qsizetype comma = line.size() < 2 ? -1 : line.indexOf(QLatin1Char(','), 1);
    if (comma < 2)
        return token;
    token.nStart = StringToInt(line.mid(1, comma - 1));
    const qsizetype close = line.indexOf(QLatin1Char(']'), comma + 1);
    if (close >= 0)
        token.nEnd = StringToInt(line.mid(comma + 1, close - comma - 1));
    return token;
}

int TestPhraseIn(SynonymStore& store, const QString& phrase)
{
    if (!IsPhraseText(phrase))
        return 0;
    // The table keeps the letter's case; the library's table names ignore it.
    const QString table = isAsciiLetter(phrase[0]) ? QString(phrase[0]) : QStringLiteral("Other");
    const QString entries = QueryWordListFrom(store, table, phrase + QLatin1Char('%'));
    int match = 0;
    for (qsizetype at = entries.indexOf(phrase); at >= 0; at = entries.indexOf(phrase, at + phrase.size())) {
        const qsizetype after = at + phrase.size();
        match |= (after == entries.size() || entries[after] == u',') ? PHRASE_EXACT : PHRASE_LONGER;
    }
    return match;
}

PhraseScanResult MergePhraseList(QString& list, const PhraseScanHooks& hooks)
{
    return PhraseScan(list, hooks).run();
}

PhraseScanResult MergePhrasesInArticle(const QString& article, QString& list, SynonymStore& store,
                                       const std::atomic<bool>& abort)
{
    PhraseScanHooks hooks;
    hooks.shouldStop = [&abort] { return abort.load(); };
    hooks.articleText = [&article](int from, int to) { return rangeOf(article, from, to); };
    hooks.testPhrase = [&store](const QString& phrase) { return TestPhraseIn(store, phrase); };
    return MergePhraseList(list, hooks);
}
