#pragma once

#include "frame/FleetWrite.h"

#include <QDialog>

#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace talvex::gui {

// Programming > Write to several radios: the record goes into one radio per
// cable, all at once, each row showing its port's progress and result.
class CFleetDlg : public QDialog
{
    Q_OBJECT

public:
    // `backupFolder` empty: no backups.
    CFleetDlg(const RadioSession &session, QString backupFolder, bool verify,
              QWidget *parent = nullptr);
    ~CFleetDlg() override;

    bool IsRunning() const { return m_running > 0; }
    void Start();

signals:
    // Every radio has ended.
    void Finished();

public slots:
    void reject() override;

private:
    void ShowProgress(int row, int value);
    void ShowResult(int row, const FleetResult &result);
    QString SuggestedPorts() const;

    const RadioSession &m_session;
    QString m_backupFolder;
    bool m_verify;
    QLineEdit *m_ports;
    QLineEdit *m_password;
    QTableWidget *m_table;
    QPushButton *m_start;
    std::vector<std::unique_ptr<FleetRadio>> m_radios;
    int m_running = 0;
};

} // namespace talvex::gui
