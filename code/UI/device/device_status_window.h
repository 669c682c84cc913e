#pragma once
// "Status": online, recording and disk state of the NVRs and IPCs, each unfoldable to its
// cameras; refreshed by hand or every 10-99 s, the slow queries on a worker thread.
#include "device_refresh_status_thread.h"
#include "device_status_bean.h"
#include "device_status_delegate.h"
#include "dialog_ex.h"
#include <QList>
#include <QModelIndex>
#include <QPalette>
#include <list>
#include <map>

class CustomCheck;
class DevStatusTableView;
class EncodeDevStatusModelEx;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class QVBoxLayout;

namespace Ui {
struct CStatusWindow
{
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    DevStatusTableView* tableView = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    CustomCheck* checkBox = nullptr;
    QSpinBox* spinBox = nullptr;
    QLabel* label = nullptr;
    QPushButton* btnRefresh = nullptr;
    QPushButton* btnCancel = nullptr;

    void setupUi(QDialog* dlg);
    void retranslateUi(QDialog* dlg);
};
} // namespace Ui

class CStatusWindow : public DialogEx
{
    Q_OBJECT
public:
    explicit CStatusWindow(QWidget* parent = nullptr);
    ~CStatusWindow() override;

    // Reads every device and camera again and starts the worker.
    void RefreshStatus();

    const Ui::CStatusWindow* Form() const { return ui; }
    EncodeDevStatusModelEx* Model() const { return m_pModel; }
    QTimer* Timer() const { return m_pTimer; }
    const QList<CDevStatusBean>& ShownRows() const { return m_listShowBean; }
    const QList<CDevStatusBean>& AllRows() const { return m_listAllBean; }
    RefreshStatusThread& Worker() { return m_oRefreshThread; }

public slots:
    void OnClickBtnRefresh();
    void OnAutoRefresh();
    void OnClickBtnCancel();
    void on_checkBox_clicked();
    void on_spinBox_valueChanged(int nValue);
    void OnExpandRow(int nRow);
    void OnRecStatusChanged(QString strDevCode, bool bRecording);
    void OnDiskChanged(long long lDevId, quintptr lParam);
    void mouseEnterDevView(QModelIndex index);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void StartStatusThread();
    void LoadDeviceRows();
    void HideDiskTip();

    Ui::CStatusWindow* ui = nullptr;
    QTimer* m_pTimer = nullptr;
    EncodeDevStatusModelEx* m_pModel = nullptr;
    std::map<long long, std::list<CCameraInfo>> m_mapDevCamera;
    QList<CDevStatusBean> m_listShowBean;
    QList<CDevStatusBean> m_listAllBean;
    RefreshStatusThread m_oRefreshThread;
    DevStatusViewDelegate m_oDelegate;
    // The tool-tip palette while the red disk tip is up, to put back when it goes.
    bool m_bTipPaletteChanged = false;
    QPalette m_oldTipPalette;
};
