/*
 * Drives CTraslateDlg, the window that loads a page, waits for one awaited address to finish
 * loading, then fills the "source" element, clicks "gt-submit" and reads "result_box". Each test
 * follows the same order: SetAwaitedUrl and ClearPageLoaded before Navigate, wait for PageLoaded,
 * then set text, click and poll the result. Most tests use an echo page written into a temporary
 * folder; one writes a page that stores its source in local storage to show that two windows of a
 * run share it.
 */
#include "BrowserTestSupport.h"
#include "WindowDriver.h"

#include <QKeyEvent>
#include <QWebEngineView>

using namespace browser_test;

namespace {

// The click walks the source's child nodes, turning each BR into a newline, and writes the
// upper-cased text to result_box, where pre-wrap keeps the newlines in the shown text.
const QByteArray kEchoPage = R"(<!DOCTYPE html><html><body>
<span id="ready">ready</span>
<div id="source"></div>
<button id="gt-submit" onclick="
  var text = '';
  document.getElementById('source').childNodes.forEach(function (n) {
    text += n.nodeName === 'BR' ? '\n' : n.textContent; });
  document.getElementById('result_box').textContent = text.toUpperCase();">go</button>
<div id="result_box" style="white-space: pre-wrap"></div>
</body></html>)";

class TraslateDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        ASSERT_TRUE(m_page.Create());
        m_echo = WritePage(m_folder, QStringLiteral("echo.html"), kEchoPage);
    }

    // Navigates as Magic Rewrite does: awaiting awaited, loading url.
    void NavigateAwaiting(const QString& awaited, const QString& url)
    {
        // The awaited address is set and the flag cleared before navigating, so only this load's
        // completion can raise PageLoaded.
        m_page.SetAwaitedUrl(awaited);
        m_page.ClearPageLoaded();
        m_page.Navigate(url);
    }

    QTemporaryDir m_folder;
    CTraslateDlg m_page;
    QString m_echo;
};

} // namespace

TEST_F(TraslateDlgTest, AwaitedAddressCompletesOnce)
{
    const QString address = m_echo + QStringLiteral("#auto|es|");
    NavigateAwaiting(address, address);
    ASSERT_TRUE(WaitFor([&] { return m_page.PageLoaded(); }));
    // A match uses up the awaited address, which is why the second load of the same address below
    // leaves PageLoaded false.
    EXPECT_TRUE(m_page.AwaitedUrl().isEmpty());

    // A second completion of the same address changes nothing.
    m_page.ClearPageLoaded();
    m_page.Navigate(QStringLiteral("about:blank"));
    m_page.Navigate(address);
    ASSERT_TRUE(WaitUntilLoaded(m_page));
    EXPECT_FALSE(m_page.PageLoaded());
}

TEST_F(TraslateDlgTest, OtherAddressesLeaveTheFlag)
{
    const QString awaited = m_echo + QStringLiteral("#auto|es|");
    // Another letter case.
    NavigateAwaiting(awaited, m_echo + QStringLiteral("#auto|ES|"));
    ASSERT_TRUE(WaitUntilLoaded(m_page));
    EXPECT_FALSE(m_page.PageLoaded());
    // A load that does not match leaves the awaited address in place for a later one.
    EXPECT_EQ(m_page.AwaitedUrl(), awaited);

    // A frame inside the page completing with the awaited address.
    const QString outer = WritePage(m_folder, QStringLiteral("outer.html"),
                                    "<!DOCTYPE html><html><body><iframe src=\"echo.html#auto|es|\"></iframe>"
                                    "<span id=\"ready\"></span><script>window.addEventListener('load', function(){"
                                    "document.getElementById('ready').textContent = 'ready';});</script>"
                                    "</body></html>");
    NavigateAwaiting(awaited, outer);
    ASSERT_TRUE(WaitUntilLoaded(m_page));
    EXPECT_FALSE(m_page.PageLoaded());
}

TEST(TraslateDlgAddress, ComparesDecodedAddressesWhole)
{
    const QString awaited = QStringLiteral("file:///opt/q/translate.html?service=http://127.0.0.1:5#auto|es|");
    // SameAddress compares after percent-decoding, so an encoded query and %7C for the bar match
    // the plain form; a letter case change or an extra character in the fragment, or an empty
    // awaited address, never match.
    EXPECT_TRUE(CTraslateDlg::SameAddress(
        awaited, QUrl(QStringLiteral("file:///opt/q/translate.html?service=http%3A%2F%2F127.0.0.1%3A5#auto%7Ces%7C"))));
    EXPECT_FALSE(CTraslateDlg::SameAddress(
        awaited, QUrl(QStringLiteral("file:///opt/q/translate.html?service=http://127.0.0.1:5#auto|ES|"))));
    EXPECT_FALSE(CTraslateDlg::SameAddress(
        awaited, QUrl(QStringLiteral("file:///opt/q/translate.html?service=http://127.0.0.1:5#auto|es|x"))));
    EXPECT_FALSE(CTraslateDlg::SameAddress(QString(), QUrl(QStringLiteral("about:blank"))));
}

TEST_F(TraslateDlgTest, FeedsTheSourceAndReadsTheResult)
{
    NavigateAwaiting(m_echo, m_echo);
    ASSERT_TRUE(WaitFor([&] { return m_page.PageLoaded(); }));
    m_page.SetElementText(QStringLiteral("source"), QStringLiteral("first line\r\nsecond line"));
    m_page.ClickSubmit();
    // The CRLF pair in the input comes back as one newline, so it reached the page as a single
    // line break.
    ASSERT_TRUE(WaitForText(m_page, QStringLiteral("result_box"), QStringLiteral("FIRST LINE\nSECOND LINE")));

    // A command forgets what was read before it.
    m_page.SetElementText(QStringLiteral("source"), QStringLiteral("third"));
    EXPECT_EQ(m_page.GetElementText(QStringLiteral("result_box")), QString());
    m_page.ClickSubmit();
    EXPECT_TRUE(WaitForText(m_page, QStringLiteral("result_box"), QStringLiteral("THIRD")));
    // No such element: nothing is set or read.
    m_page.SetElementText(QStringLiteral("missing"), QStringLiteral("x"));
    // Reading an element the page lacks gives an empty string.
    EXPECT_TRUE(WaitForText(m_page, QStringLiteral("missing"), QString()));
}

TEST_F(TraslateDlgTest, PageWithoutTheButtonIsNotClicked)
{
    const QString page = WritePage(m_folder, QStringLiteral("nobutton.html"),
                                   "<!DOCTYPE html><html><body><span id=\"ready\">ready</span>"
                                   "<div id=\"result_box\">unchanged</div></body></html>");
    NavigateAwaiting(page, page);
    ASSERT_TRUE(WaitFor([&] { return m_page.PageLoaded(); }));
    m_page.ClickSubmit();
    // Without a gt-submit button the click does nothing and result_box keeps its text.
    EXPECT_TRUE(WaitForText(m_page, QStringLiteral("result_box"), QStringLiteral("unchanged")));
}

TEST_F(TraslateDlgTest, EscAndEnterDoNotCloseIt)
{
    NavigateAwaiting(m_echo, m_echo);
    ASSERT_TRUE(WaitFor([&] { return m_page.PageLoaded(); }));
    m_page.show();
    QWidget* browser = &gui::Find<QWebEngineView>(m_page, QStringLiteral("view"));
    // Keys go to the dialog, its web view and the view's focus proxy, which may be null and is
    // then skipped; the window must stay shown afterwards.
    for (QWidget* target : {static_cast<QWidget*>(&m_page), browser, browser->focusProxy()}) {
        if (target == nullptr)
            continue;
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter})
            QTest::keyClick(target, key);
    }
    QTest::qWait(100);
    EXPECT_TRUE(m_page.isVisible());
    EXPECT_EQ(m_page.result(), 0);
}

TEST_F(TraslateDlgTest, WindowIsMadeAndDestroyedPerRun)
{
    // Create fails while a window exists; after DestroyWindow, GetBusy returns false and reads
    // give empty text, and a new Create makes a window that loads pages again.
    EXPECT_FALSE(m_page.Create()); // already there
    m_page.DestroyWindow();
    EXPECT_FALSE(m_page.HasWindow());
    bool busy = false;
    EXPECT_FALSE(m_page.GetBusy(&busy));
    EXPECT_EQ(m_page.GetElementText(QStringLiteral("result_box")), QString());

    ASSERT_TRUE(m_page.Create());
    NavigateAwaiting(m_echo, m_echo);
    EXPECT_TRUE(WaitFor([&] { return m_page.PageLoaded(); }));
}

// Our translation page keeps what the stages of a rewrite learn in the
// page's local storage; the rewrite's stages alternate between two pages.
TEST_F(TraslateDlgTest, PagesOfARunShareTheirLocalStorage)
{
    // The click shows what was stored and stores the source.
    const QString store = WritePage(m_folder, QStringLiteral("store.html"), R"(<!DOCTYPE html><html><body>
<span id="ready">ready</span><div id="source"></div>
<button id="gt-submit" onclick="
  document.getElementById('result_box').textContent = '[' + (localStorage.getItem('k') || '') + ']';
  localStorage.setItem('k', document.getElementById('source').textContent);">go</button>
<div id="result_box"></div></body></html>)");
    // Each exchange loads the store page afresh on the given window and waits until result_box
    // shows the bracketed value the click writes.
    const auto exchange = [&](CTraslateDlg& page, const QString& text) {
        page.SetAwaitedUrl(store);
        page.ClearPageLoaded();
        page.Navigate(store);
        if (!WaitFor([&] { return page.PageLoaded(); }))
            return QStringLiteral("<page not loaded>");
        page.SetElementText(QStringLiteral("source"), text);
        page.ClickSubmit();
        QString shown;
        WaitFor([&] {
            shown = page.GetElementText(QStringLiteral("result_box"));
            return shown.startsWith(u'[');
        });
        return shown;
    };
    CTraslateDlg other;
    ASSERT_TRUE(other.Create());
    // The second window sees what the first stored and the first sees what the second stored, so
    // both read one local storage.
    EXPECT_EQ(exchange(m_page, QStringLiteral("one")).toStdString(), "[]");
    EXPECT_EQ(exchange(other, QStringLiteral("two")).toStdString(), "[one]");
    EXPECT_EQ(exchange(m_page, QStringLiteral("three")).toStdString(), "[two]");

    // Once both windows are gone (the run has ended) the next run starts empty.
    m_page.DestroyWindow();
    other.DestroyWindow();
    ASSERT_TRUE(m_page.Create());
    EXPECT_EQ(exchange(m_page, QStringLiteral("four")).toStdString(), "[]");
}

TEST(TraslateDlgVersion, IsTheEnginesChromiumVersion)
{
    // BrowserVersion must give a non-empty string that begins with a digit.
    const QString version = CTraslateDlg::BrowserVersion();
    EXPECT_FALSE(version.isEmpty());
    EXPECT_TRUE(version.front().isDigit());
}
