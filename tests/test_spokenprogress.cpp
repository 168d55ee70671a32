// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/SpokenProgress.h"

#include <QtTest>

using namespace talvex;

class TestSpokenProgress : public QObject
{
    Q_OBJECT

private slots:
    void saysQuartersWithPauses_data();
    void saysQuartersWithPauses();
};

void TestSpokenProgress::saysQuartersWithPauses_data()
{
    // Each step is "percent@milliseconds"; the phase was announced at 0.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QList<int>>("said");
    // A value is said when it passes a new quarter mark, so 10 and 30 stay silent and 99 adds
    // nothing after 75.
    QTest::newRow("slow job: each quarter once")
        << QStringList{"10@2000", "25@4000", "30@6000", "50@8000", "75@10000", "99@12000"}
        << QList<int>{25, 50, 75};
    // Passing 25 and 50 at once is said once, as 60; 70 passes no new mark, and 80 passes 75.
    QTest::newRow("a jump past two quarters counts once")
        << QStringList{"60@2000", "70@4000", "80@6000"} << QList<int>{60, 80};
    // The pause after the phase ends between 900 and 1100 ms, so 45 is said; 50 follows only 400
    // ms later and is not said.
    QTest::newRow("too soon after the phase: the next value in time")
        << QStringList{"25@500", "40@900", "45@1100", "50@1500"} << QList<int>{45};
    QTest::newRow("fast job: the end is never said")
        << QStringList{"40@900", "100@2000"} << QList<int>{};
}

void TestSpokenProgress::saysQuartersWithPauses()
{
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, said);
    SpokenProgress spoken;
    // Restart marks the phase announcement at time 0, from which the first pause is counted.
    spoken.Restart(0);
    QList<int> heard;
    for (const QString &step : steps) {
        const int percent = step.section('@', 0, 0).toInt();
        if (spoken.Due(percent, step.section('@', 1).toLongLong()))
            heard.append(percent);
    }
    QCOMPARE(heard, said);
}

QTEST_GUILESS_MAIN(TestSpokenProgress)
#include "test_spokenprogress.moc"
