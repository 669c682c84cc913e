#pragma once
// Wall panel of the network keyboard page: the keyboard's video-wall entries with add, edit,
// delete and a filter; reloads on the service's keyboard wall updates.
#include "IObserver.h"
#include "svc_rec_common.h"
#include "svc_rec_keyboard.h"
#include <QList>
#include <QModelIndex>
#include <QWidget>

class JVWallInfoModelEx;
class CustomIconBtn;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;
class SearchEdit;
class TableViewEx;

class KeyboardJVWallCfg : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit KeyboardJVWallCfg(QWidget* parent = nullptr);
    ~KeyboardJVWallCfg() override;

    void Update(CEventBean* data) override;
    void LoadJVWallInfo();

signals:
    void sendRefresh();

private slots:
    void on_btn_AddJVWallInfo_clicked();
    void on_btn_DelJVWallInfo_clicked();
    void on_btn_ModifyJVWallInfo_clicked();
    void mouseEnterJVWallInfoView(QModelIndex index);
    void onJVWallInfoViewHeaderClicked(int section);
    void onFilter(QString str);
    void modifyJVWallIno(CNetKBJVWallInfo& info);
    void on_JVWallTableView_doubleClicked(QModelIndex index);
    void refreshSlot();

private:
    void SetupForm();

    QVBoxLayout* verticalLayout = nullptr;
    QFrame* ToolPanelFrame = nullptr;
    QVBoxLayout* verticalLayout_4 = nullptr;
    QFrame* ToolPanel = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    CustomIconBtn* btn_AddJVWallInfo = nullptr;
    CustomIconBtn* btn_ModifyJVWallInfo = nullptr;
    CustomIconBtn* btn_DelJVWallInfo = nullptr;
    QLabel* JVWallTitle = nullptr;
    SearchEdit* frame_JVWallInfoSearch = nullptr;
    TableViewEx* JVWallTableView = nullptr;

    QList<CNetKBJVWallInfo>* m_pListWall = nullptr;
    JVWallInfoModelEx* m_pModel = nullptr;
    CNetKBJVWallInfo m_modifyInfo;
};
