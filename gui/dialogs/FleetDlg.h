// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/dialogs/StatusNotice.h"
#include "session/FleetJob.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableWidget;

namespace talvex::gui {

// Programming > Write to several radios: the record goes into one radio per
// cable, all at once, each with its own DTMF ID code (none, a sequence or a
// list file) and each row showing its port, code, progress and result. The
// job record is appended to the log file.
class FleetDlg : public QDialog
{
    Q_OBJECT

public:
    // `backupFolder` empty: no backups.
    FleetDlg(const RadioSession &session, QString backupFolder, bool verify,
             QWidget *parent = nullptr);

    bool IsRunning() const { return m_running > 0; }
    // The channel plan the record was checked against, for the job record.
    void SetPlan(const QString &plan) { m_plan = plan; }
    void Start();

signals:
    // Every radio has ended.
    void Finished();

public slots:
    void reject() override;

private:
    QLayout *NewIdCodeRow();
    QStatusBar *NewStatusLine();
    void SetUpBrowse(QPushButton *browse, QLineEdit *edit, int nameText, bool existingFile);
    FleetRequest Request() const;
    void Refuse(const FleetRefusal &refusal);
    void ShowRows();
    void ShowProgress(int row, int value);
    void ShowResult(int row, const FleetResult &result);
    void Warn(int field, const QString &problem);
    QString SuggestedPorts() const;

    const RadioSession &m_session;
    QString m_backupFolder;
    bool m_verify;
    QString m_plan;
    QLineEdit *m_ports;
    QLineEdit *m_password;
    // In the order the Tab key visits them.
    QRadioButton *m_noIdCode;
    QRadioButton *m_idSequence;
    QLineEdit *m_sequenceStart;
    QRadioButton *m_idList;
    QLineEdit *m_listFile;
    QPushButton *m_listBrowse;
    QLineEdit *m_logFile;
    QPushButton *m_logBrowse;
    QTableWidget *m_table;
    QPushButton *m_start;
    StatusNotice *m_notice;
    std::unique_ptr<FleetJob> m_job;
    int m_running = 0;
    int m_passed = 0;
};

} // namespace talvex::gui
