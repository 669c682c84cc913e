#pragma once
// User editor: name, password and level of one user, its permission table and the camera and
// device trees of the permission row last clicked.
#include <QList>
#include <QModelIndex>
#include <list>
#include "admin_privilegemodel.h"
#include "dialog_ex.h"
#include "svc_rec_session.h"

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QVBoxLayout;
class CustomEdit;
class DevicePanel;
class PermissionCameraPanel;
class PermissionDevicePanel;
class PrivilegeView;

struct UserInfoUi
{
    QComboBox* cbUserLevel = nullptr;
    CustomEdit* editUsername = nullptr;
    CustomEdit* editPassword = nullptr;
    CustomEdit* editConfirm = nullptr;
    PrivilegeView* oPrivilege = nullptr;
    QFrame* oConfig = nullptr;
    QVBoxLayout* verticalLayout = nullptr;
    PermissionCameraPanel* oCamera = nullptr;
    PermissionDevicePanel* oDevice = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};

class UserInfo : public DialogEx
{
    Q_OBJECT
public:
    // user null: add a user; otherwise edit a copy of it.
    UserInfo(CUserBean* user, QWidget* parent = nullptr);
    ~UserInfo() override;

    // Text of a user level ("Super Administrator", "Administrator", "Operator", else empty).
    static QString UserLevelText(int level);
    // Text of a permission table code (empty for a code without a text).
    static QString PermissionText(int code);

    // Rows of the table for a level; with reset (and always for level 0) the level's defaults
    // replace the user's permissions.
    void LoadPermissionRows(int level, bool reset);
    void ShowResourceTabs(bool showDevice, bool showCamera);
    void CollectDeviceIds(DevicePanel* panel, std::list<long long>& ids);
    void CollectCameraIds(DevicePanel* panel, std::list<long long>& ids);

    const CUserBean& EditedUser() const { return editedUser; }
    PrivilegeModel* Model() const { return privilegeModel; }
    QTabWidget* ResourceTabs() const { return resourceTabs; }

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void OnUserLevelChanged(int index);
    void mouseEnterView(QModelIndex index);
    void onTableViewHeaderClicked(int column);
    void OnSwitchRow(QModelIndex index);
    void OnClickCheck(QModelIndex index);
    void OnSelCamera();
    void OnSelDevice();

private:
    void SetupUi();
    // Ticks the stored choice of entry k in a tree (mask 8 cameras, 4 devices).
    void ShowEntry(DevicePanel* panel, int key, int mask, bool cameras);
    // The resource list a tree's ticks stand for at the chosen level.
    QList<qint64> TreeChoice(DevicePanel* panel, bool cameras);
    void StoreTreeChoice(int part, const QList<qint64>& ids, DevicePanel* other, bool otherCameras);
    void HideResourceTabs();

    UserInfoUi* ui = nullptr;
    PrivilegeModel* privilegeModel = nullptr;
    QList<PermissionRow> permissionRows;
    QTabWidget* resourceTabs = nullptr;
    CUserBean editedUser;
    bool addMode = true;
    bool adminLevel = false;
    bool editingSelf = false;
    int currentRowCode = -1;
};
