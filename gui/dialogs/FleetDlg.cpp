// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/FleetDlg.h"

#include "app/AddedTexts.h"
#include "app/OriginalTexts.h"
#include "gui/dialogs/DialogParts.h"
#include "link/PortStatus.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvex::gui {

namespace {

constexpr int kColumnPort = 0;
constexpr int kColumnIdCode = 1;
constexpr int kColumnProgress = 2;
constexpr int kColumnResult = 3;
constexpr int kColumns = 4;
constexpr int kFullProgress = 100;
constexpr QSize kInitialSize(640, 400);

} // namespace

FleetDlg::FleetDlg(const RadioSession &session, QString backupFolder, bool verify, QWidget *parent)
    : QDialog(parent), m_session(session), m_backupFolder(std::move(backupFolder)),
      m_verify(verify), m_ports(new QLineEdit(this)),
      m_password(NewPasswordEdit(kRadioPasswordSize, this)), m_noIdCode(new QRadioButton(this)),
      m_idSequence(new QRadioButton(this)), m_sequenceStart(new QLineEdit(this)),
      m_idList(new QRadioButton(this)), m_listFile(new QLineEdit(this)),
      m_listBrowse(new QPushButton(this)),
      m_logFile(new QLineEdit(DefaultFleetLogPath(session), this)),
      m_logBrowse(new QPushButton(this)), m_table(new QTableWidget(this)),
      m_start(new QPushButton(this)), m_notice(new StatusNotice(this))
{
    const LanguageTexts &texts = session.texts;
    setWindowTitle(CommandTitle(texts[kTextFleetWrite]));
    setAccessibleDescription(texts[kTextPurposeFleet]);
    m_ports->setText(SuggestedPorts());
    auto *form = new QFormLayout;
    form->addRow(texts[kTextFleetPorts], m_ports);
    form->addRow(texts[kTextLogin], m_password);
    form->addRow(texts[kTextFleetIdCode], NewIdCodeRow());
    auto *logLabel = new QLabel(texts[kTextFleetLog], this);
    logLabel->setBuddy(m_logFile);
    auto *logRow = new QHBoxLayout;
    logRow->addWidget(m_logFile);
    logRow->addWidget(m_logBrowse);
    SetUpBrowse(m_logBrowse, m_logFile, kTextFleetLog, false);
    form->addRow(logLabel, logRow);
    m_table->setColumnCount(kColumns);
    m_table->setHorizontalHeaderLabels({texts[kTextFleetPorts], texts[kTextFleetIdCode],
                                        texts[kTextProgress], texts[kTextFleetResult]});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    m_table->setCornerButtonEnabled(false);
    // The corner button selects every row; named like the table.
    for (auto *corner : m_table->findChildren<QAbstractButton *>())
        corner->setAccessibleName(CommandTitle(texts[kTextFleetWrite]));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setAccessibleName(CommandTitle(texts[kTextFleetWrite]));
    m_table->horizontalHeader()->setAccessibleName(texts[kTextFleetResult]);
    m_start->setText(texts[kTextFleetStart]);
    m_start->setDefault(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->addButton(m_start, QDialogButtonBox::ActionRole);
    buttons->button(QDialogButtonBox::Close)->setText(texts[kTextCancel]);
    connect(buttons, &QDialogButtonBox::rejected, this, &FleetDlg::reject);
    connect(m_start, &QPushButton::clicked, this, &FleetDlg::Start);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_table);
    layout->addWidget(NewStatusLine());
    layout->addWidget(buttons);
    resize(kInitialSize);
}

// A status bar holds the line that says the job aloud, so that screen
// readers read it as the main window's: the words alone.
QStatusBar *FleetDlg::NewStatusLine()
{
    auto *line = new QStatusBar(this);
    line->setSizeGripEnabled(false);
    line->addWidget(m_notice, 1);
    return line;
}

// None, a sequence from a start, or a list file; the edit of each choice
// is open only while it is chosen.
QLayout *FleetDlg::NewIdCodeRow()
{
    const LanguageTexts &texts = m_session.texts;
    m_noIdCode->setText(texts[kTextFleetIdNone]);
    m_noIdCode->setChecked(true);
    m_idSequence->setText(texts[kTextFleetIdSequence]);
    m_idList->setText(texts[kTextFleetIdList]);
    m_sequenceStart->setAccessibleName(CommandTitle(texts[kTextFleetIdSequence]));
    m_sequenceStart->setPlaceholderText(QStringLiteral("0001"));
    m_listFile->setAccessibleName(CommandTitle(texts[kTextFleetIdList]));
    auto *row = new QHBoxLayout;
    row->addWidget(m_noIdCode);
    row->addWidget(m_idSequence);
    row->addWidget(m_sequenceStart);
    row->addWidget(m_idList);
    row->addWidget(m_listFile);
    row->addWidget(m_listBrowse);
    SetUpBrowse(m_listBrowse, m_listFile, kTextFleetIdList, true);
    const std::pair<QRadioButton *, QWidget *> followers[] = {
        {m_idSequence, m_sequenceStart}, {m_idList, m_listFile}, {m_idList, m_listBrowse}};
    for (const auto &[choice, widget] : followers) {
        widget->setEnabled(false);
        connect(choice, &QRadioButton::toggled, widget, &QWidget::setEnabled);
    }
    return row;
}

// A button that browses for the file path of `edit`, named with the edit's
// name, as every such button has the same text. A log may be a new file.
void FleetDlg::SetUpBrowse(QPushButton *browse, QLineEdit *edit, int nameText, bool existingFile)
{
    const LanguageTexts &texts = m_session.texts;
    browse->setText(texts[kTextBrowse]);
    browse->setAccessibleName(QStringLiteral("%1 %2").arg(CommandTitle(texts[nameText]),
                                                          CommandTitle(texts[kTextBrowse])));
    connect(browse, &QPushButton::clicked, this, [this, edit, existingFile] {
        const QString path =
            existingFile
                ? QFileDialog::getOpenFileName(this, windowTitle(), edit->text())
                : QFileDialog::getSaveFileName(this, windowTitle(), edit->text(), QString(),
                                               nullptr, QFileDialog::DontConfirmOverwrite);
        if (!path.isEmpty())
            edit->setText(path);
    });
}

// The ports whose device can be opened now.
QString FleetDlg::SuggestedPorts() const
{
    QStringList ports;
    for (const PortStatus &status :
         ProbeAllPorts(PortMap::FromFolders(m_session.Folders().PortsFolders()))) {
        if (status.state == PortStatus::State::Available)
            ports.append(PortName(status.port));
    }
    return ports.join(QLatin1Char(','));
}

void FleetDlg::Warn(int field, const QString &problem)
{
    const LanguageTexts &texts = m_session.texts;
    ShowMessageBox(this, QMessageBox::Warning, texts, windowTitle(), CommandTitle(texts[field]),
                   problem);
}

// The request as the fields give it; the choices of the main window's
// Programming menu come with the dialog.
FleetRequest FleetDlg::Request() const
{
    using Kind = FleetIdCodeSource::Kind;
    const FleetIdCodeSource codes =
        m_idSequence->isChecked() ? FleetIdCodeSource{Kind::Sequence, m_sequenceStart->text()}
        : m_idList->isChecked()   ? FleetIdCodeSource{Kind::List, m_listFile->text()}
                                  : FleetIdCodeSource{};
    return {m_ports->text(), m_password->text(), codes, m_backupFolder, m_verify, false};
}

void FleetDlg::Refuse(const FleetRefusal &refusal)
{
    const LanguageTexts &texts = m_session.texts;
    switch (refusal.field) {
    case FleetRefusal::Field::Password:
        ShowMessageBox(this, QMessageBox::Warning, texts, texts[kTextPasswordErrorCaption],
                       texts[kTextInvalidRadioPassword]);
        return;
    case FleetRefusal::Field::Ports:
        return Warn(kTextFleetPorts, refusal.message);
    case FleetRefusal::Field::IdCodes:
        return Warn(kTextFleetIdCode, refusal.message);
    case FleetRefusal::Field::Log:
        return Warn(kTextFleetLog, refusal.message);
    }
}

void FleetDlg::Start()
{
    if (IsRunning())
        return;
    m_job.reset();
    FleetRefusal refusal;
    std::optional<FleetPlan> fleet =
        PlanFleet(Request(), PortMap::FromFolders(m_session.Folders().PortsFolders()), &refusal);
    // An empty log field keeps no record.
    if (!fleet ||
        (!m_logFile->text().isEmpty() && !OpenFleetLog(m_logFile->text(), *fleet, &refusal)))
        return Refuse(refusal);
    fleet->options.plan = m_plan;
    m_job = std::make_unique<FleetJob>(m_session, std::move(*fleet));
    ShowRows();
    m_running = m_job->Count();
    m_passed = 0;
    // Start is disabled while the radios are written: the focus goes to
    // their rows, where the results come.
    m_table->setFocus();
    m_start->setEnabled(false);
    m_notice->Announce(m_session.texts[kTextHeardFleetStart].arg(m_running));
    // The radios report on their own threads; the rows change on this one.
    m_job->Start(
        false,
        [this](int row, const FleetResult &result) {
            QMetaObject::invokeMethod(
                this, [this, row, result] { ShowResult(row, result); }, Qt::QueuedConnection);
        },
        [this](int row, int value) {
            QMetaObject::invokeMethod(
                this, [this, row, value] { ShowProgress(row, value); }, Qt::QueuedConnection);
        });
}

// A row per radio: its port, its ID code, its progress and its result.
void FleetDlg::ShowRows()
{
    const LanguageTexts &texts = m_session.texts;
    m_table->setRowCount(m_job->Count());
    for (int row = 0; row < m_job->Count(); ++row) {
        const FleetTarget &target = m_job->Planned(row).target;
        m_table->setItem(row, kColumnPort, new QTableWidgetItem(target.port));
        m_table->setItem(row, kColumnIdCode, new QTableWidgetItem(target.idCode));
        auto *bar = new QProgressBar;
        bar->setRange(0, kFullProgress);
        bar->setAccessibleName(target.port + QLatin1Char(' ') + texts[kTextProgress]);
        m_table->setCellWidget(row, kColumnProgress, bar);
        m_table->setItem(row, kColumnResult, new QTableWidgetItem);
    }
}

void FleetDlg::ShowProgress(int row, int value)
{
    if (auto *bar = qobject_cast<QProgressBar *>(m_table->cellWidget(row, kColumnProgress)))
        bar->setValue(std::clamp(value, 0, kFullProgress));
}

void FleetDlg::ShowResult(int row, const FleetResult &result)
{
    const LanguageTexts &texts = m_session.texts;
    QTableWidgetItem *item = m_table->item(row, kColumnResult);
    item->setText(texts[result.Passed() ? kTextFleetPassed : kTextFleetFailed] +
                  (result.Passed() ? QString() : QStringLiteral(": ") + result.Text()));
    item->setToolTip(result.Text());
    ShowProgress(row, result.Passed() ? kFullProgress : 0);
    m_passed += result.Passed() ? 1 : 0;
    // Each radio's end is heard as it comes; the last one with the count.
    QString heard = m_table->item(row, kColumnPort)->text() + QLatin1Char(' ') + item->text();
    if (--m_running == 0) {
        const int failed = m_table->rowCount() - m_passed;
        heard += QLatin1Char(' ') + texts[kTextHeardFleetDone].arg(m_passed).arg(failed);
    }
    m_notice->Announce(heard);
    if (m_running == 0) {
        m_start->setEnabled(true);
        // Radios written without their row would be written again by a
        // later job that trusts the log: the user learns which.
        if (!m_job->LogKept())
            ShowMessageBox(this, QMessageBox::Warning, texts, windowTitle(),
                           texts[kTextFleetLogNotKept], m_job->LogProblem());
        emit Finished();
    }
}

// The dialog stays while radios are being written.
void FleetDlg::reject()
{
    if (!IsRunning())
        QDialog::reject();
}

} // namespace talvex::gui
