// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QTest>

using namespace talvex;

using Kind = CommandLine::Fault::Kind;
// Registers the enum with Qt's meta-type system so that addColumn<Kind> and QFETCH(Kind, ...) in
// faults_data and faults can store and read it.
Q_DECLARE_METATYPE(Kind)

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void words_data();
    void words();
    void faults_data();
    void faults();
};

namespace {

// An option with a value, a flag, and a flag with a one-letter name too.
CommandLine Sample()
{
    // One option takes a value named PORT, "verify" is a bare flag, and the third answers to both
    // "h" and "help", so Has() with either name reports the same option; each test builds a fresh
    // parser from here.
    return CommandLine(
        {QCommandLineOption(QStringLiteral("port"), QString(), QStringLiteral("PORT")),
         QCommandLineOption(QStringLiteral("verify")),
         QCommandLineOption(QStringList{QStringLiteral("h"), QStringLiteral("help")})});
}

} // namespace

void TestCommandLine::words_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QStringList>("positional");
    QTest::addColumn<QString>("port"); // "-" when not given
    QTest::addColumn<bool>("verify");
    QTest::addColumn<bool>("help");
    // The word after "--port" is taken as its value, and positional words keep their order with
    // options between them.
    QTest::newRow("value after a space, options among words")
        << QStringList{"a.tw", "--port", "COM1", "--verify", "b.tw"} << QStringList{"a.tw", "b.tw"}
        << "COM1" << true << false;
    QTest::newRow("a value that starts with -- after =")
        << QStringList{"--port=--odd"} << QStringList() << "--odd" << false << false;
    QTest::newRow("an empty value after =")
        << QStringList{"--port="} << QStringList() << "" << false << false;
    // A word after a value option is its value even when it starts with one dash; a word with two
    // dashes is not (see "the next option is no value" in faults_data).
    QTest::newRow("a value that starts with one dash")
        << QStringList{"--port", "-1"} << QStringList() << "-1" << false << false;
    QTest::newRow("the one-letter name")
        << QStringList{"-h"} << QStringList() << "-" << false << true;
    QTest::newRow("the long name of the same option")
        << QStringList{"--help"} << QStringList() << "-" << false << true;
    // Only the exact one-letter name after one dash is an option: "-help", "-h=1", "-x.tw" and a
    // lone "-" all land in Positional() unchanged.
    QTest::newRow("other words with one dash are positional")
        << QStringList{"-", "-x.tw", "-help", "-h=1"} << QStringList{"-", "-x.tw", "-help", "-h=1"}
        << "-" << false << false;
}

void TestCommandLine::words()
{
    QFETCH(QStringList, words);
    QFETCH(QStringList, positional);
    QFETCH(QString, port);
    QFETCH(bool, verify);
    QFETCH(bool, help);
    CommandLine line = Sample();
    CommandLine::Fault fault;
    QVERIFY(line.Parse(words, &fault));
    QCOMPARE(line.Positional(), positional);
    // The "-" marker maps to Has() false and an empty Value(); any other port string must be
    // present and returned as given, including the empty value from "--port=".
    QCOMPARE(line.Has("port"), port != "-");
    QCOMPARE(line.Value("port"), port == "-" ? QString() : port);
    QCOMPARE(line.Has("verify"), verify);
    QCOMPARE(line.Has("h"), help);
    QCOMPARE(line.Has("help"), help);
}

void TestCommandLine::faults_data()
{
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("option");
    // Parsing stops at the unknown option, so "9600" is never looked at; fault.option holds the
    // word without any "=value" part.
    QTest::newRow("unknown, its value not taken")
        << QStringList{"--speed", "9600"} << Kind::UnknownOption << "--speed";
    QTest::newRow("unknown with a value after =")
        << QStringList{"--speed=1"} << Kind::UnknownOption << "--speed";
    QTest::newRow("two dashes alone") << QStringList{"--"} << Kind::UnknownOption << "--";
    QTest::newRow("the next option is no value")
        << QStringList{"--port", "--verify"} << Kind::NeedsValue << "--port";
    QTest::newRow("no value at the end") << QStringList{"--port"} << Kind::NeedsValue << "--port";
    QTest::newRow("a value twice")
        << QStringList{"--port", "1", "--port=2"} << Kind::GivenTwice << "--port";
    QTest::newRow("a flag twice") << QStringList{"--verify", "--verify"} << Kind::GivenTwice
                                  << "--verify";
    // Of the two names, the one met second is reported, as typed: "-h".
    QTest::newRow("both names of one option")
        << QStringList{"--help", "-h"} << Kind::GivenTwice << "-h";
    QTest::newRow("a flag with a value")
        << QStringList{"--verify=yes"} << Kind::TakesNoValue << "--verify";
    QTest::newRow("the first fault in word order")
        << QStringList{"a.tw", "--speed", "--port"} << Kind::UnknownOption << "--speed";
}

void TestCommandLine::faults()
{
    QFETCH(QStringList, words);
    QFETCH(Kind, kind);
    QFETCH(QString, option);
    CommandLine line = Sample();
    CommandLine::Fault fault;
    // Parse returns false and fills the fault; for "a.tw --speed --port" the reported fault is the
    // unknown "--speed", not the later missing value.
    QVERIFY(!line.Parse(words, &fault));
    QCOMPARE(fault.kind, kind);
    QCOMPARE(fault.option, option);
}

QTEST_GUILESS_MAIN(TestCommandLine)
#include "test_commandline.moc"
