#pragma once
// Wall panel of the network keyboard page: the keyboard's video-wall entries with add, edit,
// delete and a filter; reloads on the service's keyboard wall updates and reads the wall labels
// again when a wall or a device changes.
#include "device_keyboard_relation_cfg.h"
#include "svc_rec_keyboard.h"

class JVWallInfoModelEx;

class KeyboardJVWallCfg : public KeyboardRelationCfg
{
    Q_OBJECT
public:
    explicit KeyboardJVWallCfg(QWidget* parent = nullptr);
    ~KeyboardJVWallCfg() override;

    void Update(CEventBean* data) override;

signals:
    void sendLabelsChanged();

protected:
    int FetchEntries() override;
    bool ExecAddDialog() override;
    int ExecEditDialog(int pos, const QList<int>& numbers) override;
    int RemoveEntry(int number) override;

private:
    void OnLabelsChanged();

    QList<CNetKBJVWallInfo> m_listWall;
    JVWallInfoModelEx* m_pWallModel = nullptr;
};
