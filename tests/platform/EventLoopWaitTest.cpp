#include "platform/EventLoopWait.h"

#include "TimerGap.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

// The wait keeps its length while the event loop answers throughout, with
// or without the user's input.
TEST(EventLoopWait, KeepsItsLengthAndServesTheEventLoop)
{
    for (const QEventLoop::ProcessEventsFlags flags :
         {QEventLoop::ProcessEventsFlags(QEventLoop::AllEvents),
          QEventLoop::ProcessEventsFlags(QEventLoop::ExcludeUserInputEvents)}) {
        const TimerGap gap;
        QElapsedTimer clock;
        clock.start();
        ServeEventsFor(600, flags);
        EXPECT_GE(clock.elapsed(), 600) << flags;
        EXPECT_LT(clock.elapsed(), 600 + 500) << flags;
        EXPECT_LT(gap.longestMs(), 200) << flags;
    }
}
