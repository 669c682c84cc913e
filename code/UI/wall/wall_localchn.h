#pragma once
// "Signal Source": the decoders driving the current wall with their local inputs, filterable
// and draggable onto a wall window.
#include <QString>
#include <QWidget>
#include <atomic>
#include <list>
#include <map>
#include "IObserver.h"
#include "svc_rec_common.h"
#include "svc_rec_org.h"

class SearchEdit;
class TreeModel;
class TreeViewEx;
class QFrame;

class WallLocalChn : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit WallLocalChn(QWidget* parent = nullptr);
    ~WallLocalChn() override;

    void SetWall(WALL_ID wallId);
    WALL_ID GetWall() const { return m_lWallId.load(); }
    void Update(CEventBean* event) override;

    TreeModel* GetModel() const { return m_pModel; }
    TreeViewEx* GetView() const { return m_pTree; }
    SearchEdit* GetSearchEdit() const { return m_pSearch; }
    // The icon of a local input by its connector and status; empty for unknown connectors.
    static QString ConnectorIcon(int connector, int status);

signals:
    void update_signal();

private slots:
    void OnUpdate();
    void on_Filter(QString str);

private:
    void RebuildTree();

    QFrame* m_pFrame = nullptr;
    SearchEdit* m_pSearch = nullptr;
    TreeViewEx* m_pTree = nullptr;
    TreeModel* m_pModel = nullptr;
    // Written on the GUI thread, read by Update on the service's thread.
    std::atomic<qint64> m_lWallId{-1};
    QString m_strFilter;
    std::map<DEV_ID, CDeviceBean> m_mapDecoder;
    std::list<CChannelBean> m_lstChannel;
};
