#pragma once
// Camera panel of the network keyboard page: the keyboard's camera entries with add, edit,
// delete and a filter; reloads on the service's keyboard camera updates.
#include "IObserver.h"
#include "svc_rec_common.h"
#include "svc_rec_keyboard.h"
#include <QList>
#include <QModelIndex>
#include <QWidget>

class CameraInfoModelEx;
class CustomIconBtn;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class SearchEdit;
class TableViewEx;

class KeyboardCameraCfg : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit KeyboardCameraCfg(QWidget* parent = nullptr);
    ~KeyboardCameraCfg() override;

    void Update(CEventBean* data) override;
    void LoadCameraInfo();

signals:
    void sendRefresh();

private slots:
    void on_oAddCameraInfo_clicked();
    void on_oDelCameraInfo_clicked();
    void on_oModifyCameraInfo_clicked();
    void mouseEnterCameraInfoView(QModelIndex index);
    void onCameraInfoViewHeaderClicked(int section);
    void onFilter(QString str);
    void modifyCameraIno(CNetKBCameraInfo info);
    void on_cameraTableView_doubleClicked(QModelIndex index);
    void refreshSlot();

private:
    void SetupForm();

    QVBoxLayout* verticalLayout = nullptr;
    QFrame* ToolPanelFrame = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QFrame* ToolPanel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    CustomIconBtn* oAddCameraInfo = nullptr;
    CustomIconBtn* oModifyCameraInfo = nullptr;
    CustomIconBtn* oDelCameraInfo = nullptr;
    QLabel* cameraTitle = nullptr;
    SearchEdit* oCameraInfoSearch = nullptr;
    TableViewEx* cameraTableView = nullptr;

    QList<CNetKBCameraInfo>* m_pListCamera = nullptr;
    CameraInfoModelEx* m_pModel = nullptr;
    CNetKBCameraInfo m_modifyInfo;
};
