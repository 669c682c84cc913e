#pragma once
// Decoding outputs a wall can be built on: a tree of decoders and decoding cards with a search
// box, or a chooser of PMR decoding units with the outputs of the chosen one. Outputs are
// dragged onto the screens of the set-up grid; bound ones carry the bound icon.
#include <QString>
#include <QWidget>
#include <list>
#include <map>
#include "CServiceManager.h"
#include "IObserver.h"

class QComboBox;
class QFrame;
class SearchEdit;
class TreeItem;
class TreeModel;
class TreeViewEx;

class DecoderPanel : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit DecoderPanel(QWidget* parent = nullptr);
    ~DecoderPanel() override;

    void Update(CEventBean* data) override;

    // Kind of the wall (0 decoders, 1 one PMR unit, 2 decoding cards) and whether it is new.
    void SetWallMode(int wallKind, bool addMode);
    // Outputs must offer this format (27 any); rebuilds the tree outside kind 1.
    void SetResolution(int resolution);
    // Fixes the chooser on the unit of an edited KT wall.
    void SelectDevice(DEV_ID id);
    // Ids of the outputs the filter leaves visible, in tree order (appended).
    void GetOutputIds(std::list<qint64>& ids) const;

    TreeModel* Model() const { return m_pModel; }
    TreeViewEx* TreeView() const { return m_pTree; }
    QComboBox* DevCombo() const { return m_pDevType; }
    SearchEdit* Search() const { return m_pSearch; }

signals:
    void update_signal();
    void pmr_changed(DEV_ID lDevId);
    void get_decchn_status(CHN_ID lChnId, qint32& lStatus);

public slots:
    void OnChnStatusChanged();
    void on_Filter(QString str);
    void OnPmrChanged(int index);
    void OnUpdate();

private:
    void LoadDevices();
    void BuildTree(bool keepState);
    void LoadPmrList(bool addMode);
    void BuildPmrTree(DEV_ID id, bool keepState);
    TreeItem* AddDeviceNode(const CDeviceBean& dev);
    void AddOutputNode(const CChannelBean& output, TreeItem* parent);
    void AddOutputs(const CDeviceBean& dev, TreeItem* node, bool testFormat);
    DEV_ID CurrentPmr() const;

    QFrame* m_pFrame = nullptr;
    QComboBox* m_pDevType = nullptr;
    SearchEdit* m_pSearch = nullptr;
    TreeViewEx* m_pTree = nullptr;
    TreeModel* m_pModel = nullptr;
    QString m_strFilter;
    std::map<DEV_ID, CDeviceBean> m_mapDevices;
    int m_nResolution = 27;
    int m_nWallKind = -1;
    bool m_bAddMode = true;
};
