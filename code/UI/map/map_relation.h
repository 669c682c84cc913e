/*
 * Declares the map-resources panel: a QWidget that holds a TreeModel shown through a TreeViewEx,
 * under a title frame with a label and two push buttons. It keeps its own copy of the current map
 * (CEmapBean), a cloud-user string, and two flags, review mode and a pending tree refresh, each
 * readable through an inline accessor. It reports choices outward only as a COMMON_ID, through
 * sel_map and find_point. Tree items are built per map element by the private loaders.
 */
#pragma once
// "Map Resources": every map with its hot zones and hot spots; shows, edits, deletes and
// locates them.
#include "svc_rec_emap.h"
#include <QModelIndex>
#include <QWidget>
#include <list>
#include <string>

class QFrame;
class QLabel;
class QPushButton;
class TreeItem;
class TreeModel;
class TreeViewEx;

class MapRelation : public QWidget
{
    Q_OBJECT
public:
    explicit MapRelation(QWidget* parent = nullptr);
    ~MapRelation() override;

    void SetReviewMode(bool review);
    void RefreshTreeLater();
    bool ReviewMode() const { return m_review; }
    void GetCloudUser(std::string& user);

    TreeModel* Model() const { return m_model; }
    TreeViewEx* View() const { return m_treeView; }
    bool RefreshPending() const { return m_refreshPending; }

public slots:
    void InitModel();
    void OnSetCurrentMap(CEmapBean& map);

signals:
    void sel_map(COMMON_ID id);
    void find_point(COMMON_ID id);

private slots:
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void OnMouseOverTreeButton(qint32 button);
    void on_pushTreeItemButton(long n, QModelIndex& index);

private:
    TreeItem* LoadElement(const CEmapPointBean& element, TreeItem* parent);
    void LoadHotSpots(std::list<CEmapPointBean> elements, int kind, TreeItem* parent);
    TreeItem* AddElementItem(const CEmapPointBean& element, TreeItem* parent);

    bool m_review = false;
    bool m_refreshPending = false;
    CEmapBean m_curMap;
    std::string m_cloudUser;
    QFrame* m_frame = nullptr;
    QFrame* m_oTitle = nullptr;
    QLabel* m_label = nullptr;
    QPushButton* m_btnEdit = nullptr;
    QPushButton* m_btnDel = nullptr;
    TreeViewEx* m_treeView = nullptr;
    TreeModel* m_model = nullptr;
};
