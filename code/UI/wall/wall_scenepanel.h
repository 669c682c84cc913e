/*
 * Declares WallScenePanel, a widget that observes wall service events and lists the current wall's
 * scenes in a TreeViewEx. It reports user choices only as signals carrying scene ids, leaving the
 * actual switch, add, edit and delete to whoever connects to them.
 */
#pragma once
// "Scene": the scenes of the current wall, with switch, add, rename and delete.
#include <QWidget>
#include <atomic>
#include <list>
#include "IObserver.h"
#include "common_queued_parcels.h"
#include "svc_rec_common.h"
#include "svc_rec_wall.h"

class QFrame;
class QModelIndex;
class QPushButton;
class SearchEdit;
class TreeModel;
class TreeViewEx;

class WallScenePanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit WallScenePanel(QWidget* parent = nullptr);
    ~WallScenePanel() override;

    void Update(CEventBean* event) override;
    void SetWall(WALL_ID wallId);
    void SetButtonsDisabled(bool disabled);
    void LoadScenes();

    // Reads the atomic wall id; -1 means no wall is set.
    WALL_ID GetWall() const { return m_lWallId; }
    TreeModel* Model() const { return m_pModel; }
    TreeViewEx* TreeView() const { return m_pTree; }
    SearchEdit* Search() const { return m_pSearch; }
    QPushButton* AddButton() const { return m_pAdd; }
    QPushButton* EditButton() const { return m_pEdit; }
    QPushButton* DelButton() const { return m_pDel; }

signals:
    void switch_scene(COMMON_ID sceneId);
    void add_scene(COMMON_ID count);
    void edit_scene(COMMON_ID sceneId);
    void del_scene(COMMON_ID sceneId);
    // Internal hop from Update to OnEventReport. The pointer it carries is a copy held in
    // m_parcels while queued.
    void report_event(CEventBean* event);

private slots:
    void On_pushTreeItemButton(long button, QModelIndex& index);
    void OnMouseOverTreeButton(qint32 button);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void OnEventReport(CEventBean* event);
    void OnFilter(QString text);

private:
    TreeModel* m_pModel = nullptr;
    // Written on the GUI thread, read by Update on the service's thread.
    std::atomic<long long> m_lWallId{-1};
    // Holds the scenes from the last LoadScenes and is cleared before each read. Its size is the
    // count sent with add_scene.
    std::list<CVideoWallSceneInfo> m_lstScene;
    QFrame* m_pFrame = nullptr;
    QPushButton* m_pAdd = nullptr;
    QPushButton* m_pEdit = nullptr;
    QPushButton* m_pDel = nullptr;
    SearchEdit* m_pSearch = nullptr;
    TreeViewEx* m_pTree = nullptr;
    // Holds event copies between Update on the service's thread and OnEventReport on the GUI
    // thread.
    QueuedParcels m_parcels;
};
