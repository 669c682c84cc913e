#pragma once
// Camera panel of the network keyboard page: the keyboard's camera entries with add, edit,
// delete and a filter; reloads on the service's keyboard camera updates.
#include "device_keyboard_relation_cfg.h"
#include "svc_rec_keyboard.h"

class CameraInfoModelEx;

class KeyboardCameraCfg : public KeyboardRelationCfg
{
    Q_OBJECT
public:
    explicit KeyboardCameraCfg(QWidget* parent = nullptr);
    ~KeyboardCameraCfg() override;

    void Update(CEventBean* data) override;

protected:
    int FetchEntries() override;
    bool ExecAddDialog() override;
    int ExecEditDialog(int pos, const QList<int>& numbers) override;
    int RemoveEntry(int number) override;

private:
    QList<CNetKBCameraInfo> m_listCamera;
};
