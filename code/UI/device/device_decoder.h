/*
 * Declares the decoder page widget and the hand-written Ui struct that setupUi fills. The widget
 * observes device service events and gives access to its form, model, device list and
 * configuration action.
 */
#pragma once
// Decoding devices of the device-management page: list, add, edit, delete, remote
// configuration and the online search panel for decoders.
#include "wait_taskwidget.h"
#include "CServiceManager.h"
#include <QList>
#include <QModelIndex>

class CustomIconBtn;
class DecoderDevModelEx;
class DevSearchForm;
class QAction;
class QFrame;
class QLabel;
class QPushButton;
class SearchEdit;
class TableViewEx;

namespace Ui {
// All members stay null until setupUi runs, and their object names feed the name-based slot
// connections.
struct DevDecoder
{
    QFrame* ToolPanel = nullptr;
    QLabel* lblNum = nullptr;
    ::CustomIconBtn* btnAdd = nullptr;
    ::CustomIconBtn* btnEdit = nullptr;
    ::CustomIconBtn* btnDel = nullptr;
    ::CustomIconBtn* btnCfg = nullptr;
    QLabel* divisionLine_4 = nullptr;
    ::SearchEdit* oSearchWidget = nullptr;
    ::TableViewEx* oTableView = nullptr;
    QFrame* Divider = nullptr;
    QPushButton* pushButton = nullptr;
    ::DevSearchForm* oSearch = nullptr;

    void setupUi(QWidget* w);
    void retranslateUi(QWidget* w);
};
} // namespace Ui

class DevDecoder : public WaitTaskWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    // This cap applies both to adding one device and to adding search results.
    static constexpr int kMaxDevices = 32;

    explicit DevDecoder(QWidget* parent = nullptr);
    ~DevDecoder() override;

    void Update(CEventBean* event) override;
    void RefreshRights();
    // This is the same as RefreshRights.
    void UpdateByPermission() { RefreshRights(); }
    void SetSearchExpanded(bool shown);
    void Reload() { RefreshDevices(); }

    const Ui::DevDecoder* Form() const { return ui; }
    DecoderDevModelEx* Model() const { return m_pModel; }
    const QList<CDeviceBean>& Devices() const { return m_listDevice; }
    QAction* ConfigAction() const { return m_pCfgAction; }

signals:
    void update_signal();

private slots:
    void addToGroup_slot(ORG_ID lGroupId, QList<CDeviceBean>& oDevList);
    void mouseEnterRecView(QModelIndex index);
    void onTableViewHeaderClicked(int column);
    void onFilter(QString str);
    void on_btnAdd_clicked();
    void on_btnDel_clicked();
    void on_btnEdit_clicked();
    void on_oTableView_doubleClicked(QModelIndex);
    void on_btnCfg_clicked();
    void OnUpdate();
    void on_remoteCfg();
    void show_ViewContextMenu(QPoint pos);
    void on_pushButton_clicked();

private:
    void RefreshDevices();
    bool CanManage() const;
    const CDeviceBean* FirstChecked() const;

    // The destructor deletes both ui and m_pModel, the model after it is detached from the view.
    Ui::DevDecoder* ui = nullptr;
    DecoderDevModelEx* m_pModel = nullptr;
    // The model reads this list by pointer, and list order is row order, so an index into it
    // matches a table row.
    QList<CDeviceBean> m_listDevice;
    QAction* m_pCfgAction = nullptr;
};
