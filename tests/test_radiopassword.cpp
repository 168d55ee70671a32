// SPDX-License-Identifier: GPL-3.0-or-later
#include "link/RadioPassword.h"
#include "session/TransferAnswers.h"

#include <QTest>

using namespace talvex;

// Registers the array type so it can serve as a QTest data column.
Q_DECLARE_METATYPE(RadioPasswordBytes)

class TestRadioPassword : public QObject
{
    Q_OBJECT

private slots:
    void validPassword_data();
    void validPassword();
    void passwordText_data();
    void passwordText();
    void readCheck_data();
    void readCheck();
    void writeCheck_data();
    void writeCheck();
    void changedPasswordFailsRememberedLogin();
    void writeEndTellsWhichPasswordTheRadioHolds_data();
    void writeEndTellsWhichPasswordTheRadioHolds();
};

// The hex must decode to at least kRadioPasswordSize bytes, since copy_n copies that many from the
// decoded array.
static RadioPasswordBytes Bytes(const QByteArray &hex)
{
    RadioPasswordBytes bytes;
    const QByteArray raw = QByteArray::fromHex(hex);
    std::copy_n(raw.begin(), kRadioPasswordSize, bytes.begin());
    return bytes;
}

static const RadioPasswordBytes kUnset = Bytes("FFFFFFFFFFFFFFFF");
static const RadioPasswordBytes kAbc = Bytes("616263FFFFFFFFFF"); // "abc"

// Returns bytes 16 to 23 of the password block, the field that write checks fill, as upper-case
// hex.
static QByteArray Target(const RadioData &data)
{
    const auto &bytes = data.Blocks[kPasswordBlock].data;
    return QByteArray(reinterpret_cast<const char *>(bytes.data()) + 16, 8).toHex().toUpper();
}

void TestRadioPassword::validPassword_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    // A valid password has 1 to 8 characters, each from space to tilde. The rows show that ÿ, tab,
    // DEL and anything outside Latin-1 are rejected.
    QTest::newRow("one character") << "a" << true;
    QTest::newRow("eight, space and tilde") << " 2064~13" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("nine") << "123456789" << false;
    QTest::newRow("y diaeresis is stored as FF") << QString::fromUtf8("a\u00FFb") << false;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("DEL") << "a\x7F" << false;
    QTest::newRow("outside Latin-1") << QString::fromUtf8("\u0100") << false;
}

void TestRadioPassword::validPassword()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(IsValidRadioPassword(text), valid);
}

void TestRadioPassword::passwordText_data()
{
    QTest::addColumn<QByteArray>("hex");
    QTest::addColumn<bool>("unset");
    QTest::addColumn<QByteArray>("text");
    // All FF and all 00 count as unset. The text stops at the first 00, so a leading 00 gives a
    // password that is set but has empty text.
    QTest::newRow("all FF") << QByteArray("FFFFFFFFFFFFFFFF") << true << QByteArray();
    QTest::newRow("all 00") << QByteArray("0000000000000000") << true << QByteArray();
    QTest::newRow("eight characters")
        << QByteArray("3132333435363738") << false << QByteArray("12345678");
    QTest::newRow("ends at 00") << QByteArray("6162000000000000") << false << QByteArray("ab");
    QTest::newRow("leading 00 is set") << QByteArray("0061FFFFFFFFFFFF") << false << QByteArray();
}

void TestRadioPassword::passwordText()
{
    QFETCH(QByteArray, hex);
    QFETCH(bool, unset);
    QFETCH(QByteArray, text);
    QCOMPARE(IsRadioPasswordUnset(Bytes(hex)), unset);
    QCOMPARE(RadioPasswordText(Bytes(hex)), text);
}

void TestRadioPassword::readCheck_data()
{
    QTest::addColumn<RadioPasswordBytes>("radio");
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<QByteArray>("savedAfter");

    // Columns: radio bytes, whether the dialog was confirmed, ReadPassKnown, the remembered
    // password before and after, the typed text, the result (1 passes, 0 fails) and whether an
    // error box is shown.
    QTest::newRow("cancel") << kAbc << false << false << QByteArray() << QByteArray("abc") << 0
                            << false << QByteArray();
    // An unset radio accepts only the typed default, and any other text fails without a box. A set
    // radio compares case-sensitively and shows a box on failure. Once the password is known, the
    // typed text is ignored and the remembered one is compared instead; a mismatch fails with a
    // box and keeps the remembered password.
    QTest::newRow("unset, default typed")
        << kUnset << true << false << QByteArray() << QByteArray("52064913") << 1 << false
        << QByteArray("52064913");
    QTest::newRow("unset, other typed: silent") << kUnset << true << false << QByteArray()
                                                << QByteArray("abc") << 0 << false << QByteArray();
    QTest::newRow("set, right") << kAbc << true << false << QByteArray() << QByteArray("abc") << 1
                                << false << QByteArray("abc");
    QTest::newRow("set, case differs")
        << kAbc << true << false << QByteArray() << QByteArray("ABC") << 0 << true << QByteArray();
    QTest::newRow("known: typed text ignored")
        << kAbc << true << true << QByteArray("abc") << QByteArray("********") << 1 << false
        << QByteArray("abc");
    QTest::newRow("known, radio changed") << kAbc << true << true << QByteArray("xyz")
                                          << QByteArray("abc") << 0 << true << QByteArray("xyz");
    QTest::newRow("known, unset radio") << kUnset << true << true << QByteArray("52064913")
                                        << QByteArray() << 1 << false << QByteArray("52064913");
}

void TestRadioPassword::readCheck()
{
    QFETCH(RadioPasswordBytes, radio);
    QFETCH(bool, confirmed);
    QFETCH(bool, known);
    QFETCH(QByteArray, saved);
    QFETCH(QByteArray, typed);
    QFETCH(int, result);
    QFETCH(bool, errorBox);
    QFETCH(QByteArray, savedAfter);

    RadioData data;
    data.ReadPassKnown = known;
    const PasswordVerdict verdict = CheckReadPassword(radio, {confirmed, typed, {}}, data, saved);
    QCOMPARE(verdict.result, result);
    QCOMPARE(verdict.showErrorBox, errorBox);
    QCOMPARE(saved, savedAfter);
    // A passing check sets ReadPassKnown, a failing one leaves it as it was, and the read check
    // never touches WritePassKnown.
    QCOMPARE(data.ReadPassKnown, quint8(known || result == 1));
    QCOMPARE(data.WritePassKnown, quint8(0));
}

void TestRadioPassword::writeCheck_data()
{
    QTest::addColumn<RadioPasswordBytes>("radio");
    QTest::addColumn<bool>("known");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<QByteArray>("login");
    QTest::addColumn<QByteArray>("newPassword");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<QByteArray>("target");

    const QByteArray untouched = "FFFFFFFFFFFFFFFF";
    // On an unset radio the target gets the default when the password is kept. It gets the new
    // password padded with FF even when the login fails, and no box is shown.
    QTest::newRow("unset, keep: default stored")
        << kUnset << false << QByteArray() << QByteArray("52064913") << QByteArray() << 1 << false
        << QByteArray("3532303634393133");
    QTest::newRow("unset, wrong login still sets target")
        << kUnset << false << QByteArray() << QByteArray("x") << QByteArray("new1") << 0 << false
        << QByteArray("6E657731FFFFFFFF");
    // On a set radio, keeping the password copies the radio's bytes with the FF padding turned to
    // 00. A wrong login shows a box and leaves the target at its initial FF.
    QTest::newRow("set, keep: FF become 00")
        << kAbc << false << QByteArray() << QByteArray("abc") << QByteArray() << 1 << false
        << QByteArray("6162630000000000");
    QTest::newRow("set, new password padded")
        << kAbc << false << QByteArray() << QByteArray("abc") << QByteArray("12345678") << 1
        << false << QByteArray("3132333435363738");
    QTest::newRow("set, wrong login: target unchanged")
        << kAbc << false << QByteArray() << QByteArray("abd") << QByteArray("z") << 0 << true
        << untouched;
    // When the write password is known, keeping it copies the bytes as read, FF padding included.
    // With an unset radio the target stays untouched even though a new password is given.
    QTest::newRow("known, keep: bytes as read")
        << kAbc << true << QByteArray("abc") << QByteArray() << QByteArray() << 1 << false
        << QByteArray("616263FFFFFFFFFF");
    QTest::newRow("known, unset radio: target unchanged")
        << kUnset << true << QByteArray("52064913") << QByteArray() << QByteArray("q") << 1 << false
        << untouched;
}

void TestRadioPassword::writeCheck()
{
    QFETCH(RadioPasswordBytes, radio);
    QFETCH(bool, known);
    QFETCH(QByteArray, saved);
    QFETCH(QByteArray, login);
    QFETCH(QByteArray, newPassword);
    QFETCH(int, result);
    QFETCH(bool, errorBox);
    QFETCH(QByteArray, target);

    RadioData data;
    data.WritePassKnown = known;
    const PasswordVerdict verdict =
        CheckWritePassword(radio, {true, login, newPassword}, data, saved);
    QCOMPARE(verdict.result, result);
    QCOMPARE(verdict.showErrorBox, errorBox);
    QCOMPARE(Target(data), target);
    // The byte just after the 8-byte target must stay 0xFF.
    QCOMPARE(data.Blocks[kPasswordBlock].data[24], quint8(0xFF));
}

void TestRadioPassword::changedPasswordFailsRememberedLogin()
{
    RadioData data;
    QByteArray saved;
    QCOMPARE(CheckWritePassword(kAbc, {true, "abc", "newpw"}, data, saved).result, 1);
    QCOMPARE(saved, QByteArray()); // a new password leaves the remembered one alone
    const RadioPasswordBytes changed = Bytes("6E65777077FFFFFF");
    // With nothing typed, the empty remembered password is checked against the radio's changed
    // bytes, so the check fails and shows an error box.
    const PasswordVerdict again = CheckWritePassword(changed, {true, "", ""}, data, saved);
    QCOMPARE(again.result, 0);
    QVERIFY(again.showErrorBox);
}

void TestRadioPassword::writeEndTellsWhichPasswordTheRadioHolds_data()
{
    QTest::addColumn<TransferOutcome>("outcome");
    QTest::addColumn<bool>("known"); // the flags stay set
    QTest::addColumn<QByteArray>("saved");
    // Completed keeps both flags and remembers the new password. Verify failures, partial
    // transfers and a lost radio clear the flags and leave nothing remembered. BackupRefused keeps
    // both flags, but the remembered password stays empty.
    QTest::newRow("written") << TransferOutcome::Completed << true << QByteArray("newpw");
    QTest::newRow("read-back differs") << TransferOutcome::VerifyFailed << false << QByteArray();
    QTest::newRow("stopped part-way") << TransferOutcome::TransferFailed << false << QByteArray();
    QTest::newRow("lost after the check") << TransferOutcome::RadioLost << false << QByteArray();
    QTest::newRow("backup not kept") << TransferOutcome::BackupRefused << true << QByteArray();
}

// After a write that went through, the password it sent is the one known;
// after one that may have stopped half-way, the next job asks again.
void TestRadioPassword::writeEndTellsWhichPasswordTheRadioHolds()
{
    QFETCH(TransferOutcome, outcome);
    QFETCH(bool, known);
    QFETCH(QByteArray, saved);
    RadioSession session{QString()};
    RadioData &data = session.data;
    // ReadPassKnown is preset, so the check on both flags below shows whether TakeWriteEnd keeps
    // them or clears them.
    data.ReadPassKnown = 1;
    QCOMPARE(CheckWritePassword(kAbc, {true, "abc", "newpw"}, data, session.savedPassword).result,
             1);
    TakeWriteEnd(session, outcome);
    QCOMPARE(session.savedPassword, saved);
    QCOMPARE(data.ReadPassKnown == 1 && data.WritePassKnown == 1, known);
    // After a completed write, both the write check and the read check against "newpw" pass with
    // nothing typed, using the remembered password.
    if (outcome == TransferOutcome::Completed) {
        const RadioPasswordBytes changed = Bytes("6E65777077FFFFFF");
        QCOMPARE(CheckWritePassword(changed, {true, "", ""}, data, session.savedPassword).result,
                 1);
        QCOMPARE(CheckReadPassword(changed, {true, "", ""}, data, session.savedPassword).result, 1);
    }
}

QTEST_GUILESS_MAIN(TestRadioPassword)
#include "test_radiopassword.moc"
