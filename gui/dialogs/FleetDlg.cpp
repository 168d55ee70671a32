#include "gui/dialogs/FleetDlg.h"

#include "app/AddedTexts.h"
#include "gui/dialogs/DialogParts.h"
#include "link/PortStatus.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace talvex::gui {

namespace {

constexpr int kTextPassword = 191;
constexpr int kTextPasswordError = 193;
constexpr int kColumnPort = 0;
constexpr int kColumnProgress = 1;
constexpr int kColumnResult = 2;
constexpr int kColumns = 3;
constexpr int kFullProgress = 100;
constexpr QSize kInitialSize(560, 360);

} // namespace

CFleetDlg::CFleetDlg(const RadioSession &session, QString backupFolder, bool verify,
                     QWidget *parent)
    : QDialog(parent), m_session(session), m_backupFolder(std::move(backupFolder)),
      m_verify(verify), m_ports(new QLineEdit(this)),
      m_password(NewPasswordEdit(kRadioPasswordSize, this)), m_table(new QTableWidget(this)),
      m_start(new QPushButton(this))
{
    const LanguageTexts &texts = session.data.Texts;
    setWindowTitle(CommandTitle(texts[kTextFleetWrite]));
    m_ports->setText(SuggestedPorts());
    auto *form = new QFormLayout;
    form->addRow(texts[kTextFleetPorts], m_ports);
    form->addRow(texts[kTextPassword], m_password);
    m_table->setColumnCount(kColumns);
    m_table->setHorizontalHeaderLabels(
        {texts[kTextFleetPorts], texts[kTextProgress], texts[kTextFleetResult]});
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
    connect(buttons, &QDialogButtonBox::rejected, this, &CFleetDlg::reject);
    connect(m_start, &QPushButton::clicked, this, &CFleetDlg::Start);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(m_table);
    layout->addWidget(buttons);
    resize(kInitialSize);
}

CFleetDlg::~CFleetDlg()
{
    for (auto &radio : m_radios)
        radio->Wait();
}

// The ports whose device can be opened now.
QString CFleetDlg::SuggestedPorts() const
{
    QStringList ports;
    for (const PortStatus &status : ProbeAllPorts(PortMap::FromDirectory(QDir::currentPath()))) {
        if (status.state == PortStatus::State::Available)
            ports.append(PortName(status.port));
    }
    return ports.join(QLatin1Char(','));
}

void CFleetDlg::Start()
{
    const LanguageTexts &texts = m_session.data.Texts;
    if (IsRunning())
        return;
    if (!IsValidRadioPassword(m_password->text())) {
        ShowMessageBox(this, QMessageBox::Warning, texts, texts[kTextPasswordError],
                       texts[kTextInvalidRadioPassword]);
        return;
    }
    QStringList names;
    QStringList devices;
    QString problem;
    if (!ResolveFleetPorts(m_ports->text(), PortMap::FromDirectory(QDir::currentPath()), names,
                           devices, &problem)) {
        ShowMessageBox(this, QMessageBox::Warning, texts, windowTitle(), texts[kTextFleetPorts],
                       problem);
        return;
    }
    for (auto &radio : m_radios)
        radio->Wait();
    m_radios.clear();
    m_table->setRowCount(int(names.size()));
    const PasswordEntry entry{true, m_password->text().toLatin1(), {}};
    for (int row = 0; row < names.size(); ++row) {
        m_table->setItem(row, kColumnPort, new QTableWidgetItem(names[row]));
        auto *bar = new QProgressBar;
        bar->setRange(0, kFullProgress);
        bar->setAccessibleName(names[row] + QLatin1Char(' ') + texts[kTextProgress]);
        m_table->setCellWidget(row, kColumnProgress, bar);
        m_table->setItem(row, kColumnResult, new QTableWidgetItem);
        m_radios.push_back(std::make_unique<FleetRadio>(m_session, names[row], devices[row], entry,
                                                        m_backupFolder, m_verify));
    }
    m_running = int(m_radios.size());
    m_start->setEnabled(false);
    // The radios report on their own threads; the rows change on this one.
    for (int row = 0; row < int(m_radios.size()); ++row) {
        m_radios[std::size_t(row)]->Start(
            [this, row](const FleetResult &result) {
                QMetaObject::invokeMethod(
                    this, [this, row, result] { ShowResult(row, result); }, Qt::QueuedConnection);
            },
            [this, row](int value) {
                QMetaObject::invokeMethod(
                    this, [this, row, value] { ShowProgress(row, value); }, Qt::QueuedConnection);
            });
    }
}

void CFleetDlg::ShowProgress(int row, int value)
{
    if (auto *bar = qobject_cast<QProgressBar *>(m_table->cellWidget(row, kColumnProgress)))
        bar->setValue(std::clamp(value, 0, kFullProgress));
}

void CFleetDlg::ShowResult(int row, const FleetResult &result)
{
    const LanguageTexts &texts = m_session.data.Texts;
    QTableWidgetItem *item = m_table->item(row, kColumnResult);
    item->setText(texts[result.Passed() ? kTextFleetPassed : kTextFleetFailed] +
                  (result.Passed() ? QString() : QStringLiteral(": ") + result.Text()));
    item->setToolTip(result.Text());
    ShowProgress(row, result.Passed() ? kFullProgress : 0);
    if (--m_running == 0) {
        m_start->setEnabled(true);
        emit Finished();
    }
}

// The dialog stays while radios are being written.
void CFleetDlg::reject()
{
    if (!IsRunning())
        QDialog::reject();
}

} // namespace talvex::gui
