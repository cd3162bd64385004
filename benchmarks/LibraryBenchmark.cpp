// Median latency of the library look-ups on the program folder's
// library: library_benchmark [program folder]
#include "WindowControls.h"
#include "app/mainwindow/SynpadDlg.h"

#include "engine/library/SynonymQueries.h"
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Every step-th entry of the library, from all word tables.
QStringList sampleEntries(Connection& db, int step)
{
    // Twenty-six single-letter tables, A to Z, then "Other", read in that order.
    QStringList tables;
    for (char16_t c = u'A'; c <= u'Z'; ++c)
        tables.append(QString(QChar(c)));
    tables.append(QStringLiteral("Other"));
    QStringList words;
    // n counts rows across all tables, so the step runs on over table boundaries instead of
    // restarting in each table.
    int n = 0;
    for (const QString& table : tables) {
        for (Recordset rs(db, QStringLiteral("SELECT Words FROM \"%1\" ORDER BY ss").arg(table)); !rs.atEnd();
             rs.moveNext()) {
            // With step 50, rows 0, 50, 100 and so on of the joint count are kept; a row without a
            // Words value adds an empty string.
            if (n++ % step == 0)
                words.append(rs.text(QStringLiteral("Words")).value_or(QString()));
        }
    }
    return words;
}

// Each input is first called once untimed, then timed over three rounds; the median and 90th
// percentile are taken over all timed calls together.
void report(const char* name, const QStringList& inputs, const std::function<void(const QString&)>& call)
{
    for (const QString& input : inputs) // warm the page cache
        call(input);
    std::vector<double> micros;
    micros.reserve(size_t(inputs.size()) * 3);
    for (int round = 0; round < 3; ++round) {
        for (const QString& input : inputs) {
            const auto start = std::chrono::steady_clock::now();
            call(input);
            micros.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    // After sorting, the indices are size/2 and size*9/10: for 300 calls, these are the 151st and
    // 271st fastest.
    std::printf("%-40s median %8.2f us   p90 %8.2f us   (%zu calls)\n", name, micros[micros.size() / 2],
                micros[micros.size() * 9 / 10], micros.size());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QUILLORA_PROGRAM_DIR);
    CSynpadDlg dialog;
    if (!dialog.ConnectDatabase(CSynpadDlg::LibraryConnectionString(folder)))
        return 1;
    // Every 50th entry, taken through the replace dialog's library connection, serves as both the
    // word and the phrase sample.
    const QStringList words = sampleEntries(*WindowControl<CDlgReplace>(dialog, "dlgReplace").LibraryConnection(), 50);
    QStringList prefixes;
    // A phrase's first two words plus "%" make a prefix pattern ("in spite of" gives "in spite%");
    // single words give none.
    for (const QString& word : words) {
        const QStringList parts = word.split(QLatin1Char(' '));
        if (parts.size() >= 2)
            prefixes.append(parts[0] + QLatin1Char(' ') + parts[1] + QLatin1Char('%'));
    }
    std::printf("%lld sample entries, %lld phrase prefixes\n", static_cast<long long>(words.size()),
                static_cast<long long>(prefixes.size()));

    SynonymStore& store = *dialog.synonymStore();
    report("WordExistsIn", words, [&](const QString& w) { WordExistsIn(store, w, TableNameFor(w)); });
    report("CSynpadDlg::QuerySynonyms", words, [&](const QString& w) { dialog.QuerySynonyms(w, QString()); });
    report("QueryWordListFrom (phrase%)", prefixes,
           [&](const QString& p) { QueryWordListFrom(store, TableNameFor(p), p); });
    return 0;
}
