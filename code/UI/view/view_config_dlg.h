/*
 * Declares the view editor dialog. It owns 64 panes, of which the layout shows the first
 * ShownPaneCount, and it tracks one selected pane whose resource the list under the grid shows.
 * Its slots take the signals of the panes, the resource list, the layout picker and the batch add
 * button. The accessors expose the child widgets and this state.
 */
#pragma once
// "View Info": creates or edits a saved view: name, remarks, layout and the channel or
// sequence resource of each pane, dragged from the trees on the left onto the pane grid.
#include <QList>
#include "dialog_ex.h"
#include "svc_rec_view.h"
#include "video_defs.h"

class CustomEdit;
class LayoutManager;
class MulitLineEdit;
class PatrolList;
class PatrolPanel;
class QGridLayout;
class QPushButton;
class ViewConfigPane;
class ViewConfigPanel;
class ViewLayout;

class ViewConfigDlg : public DialogEx
{
    Q_OBJECT
public:
    ViewConfigDlg(const CViewBean* view, QWidget* parent = nullptr);
    ~ViewConfigDlg() override;

    // Every index below this has a pane, whatever the layout; SavePanes writes an entry for each.
    static constexpr int kPaneCount = 64;

    // What tests and the caller may look at.
    ViewConfigPane* Pane(int index) const { return m_panes.value(index); }
    ViewConfigPane* SelectedPane() const { return m_pSelPane; }
    ViewConfigPanel* ChannelTree() const { return m_chn; }
    PatrolPanel* SequencePanel() const { return m_patrol; }
    PatrolList* ResList() const { return m_list; }
    ViewLayout* LayoutPicker() const { return m_layoutCtrl; }
    // Read from the layout manager, so it follows each OnSetLayout.
    int ShownPaneCount() const;
    // True when the dialog was given no view; OK then adds the view instead of modifying it.
    bool IsNewView() const { return m_bNew; }

public slots:
    // Both route by resource kind to the sequence panel or the channel tree. The panes' del_res
    // signal also lands in DelResItem.
    void DelResItem(CViewRes oViewRes);
    void AddResItem(CViewRes oViewRes);

private slots:
    void OnBindRes(ViewConfigPane* pane, CViewRes oViewRes);
    void OnSelPane(ViewConfigPane* pane);
    void OnDragAdd(QList<CHN_ID>& oChnList, int lStream, int lPaneId);
    void OnSetLayout(VIDEO_LAYOUT_E enLayout);
    void OnChangeStream(N_LPVOID pane, int stream);
    void OnChangePreset(N_LPVOID pane, CHN_ID channel, int preset);
    void OnDeleteAll(N_LPVOID pane);
    void OnBatchAdd();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void InitData();
    void AssignChannels(const QList<CHN_ID>& channels, int stream, int firstPane);
    void SavePanes();
    ViewConfigPane* PaneOf(N_LPVOID pane) const;

    CustomEdit* m_name = nullptr;
    ViewConfigPanel* m_chn = nullptr;
    QPushButton* m_btnPatrolTitle = nullptr;
    PatrolPanel* m_patrol = nullptr;
    QGridLayout* m_grid = nullptr;
    ViewLayout* m_layoutCtrl = nullptr;
    PatrolList* m_list = nullptr;
    MulitLineEdit* m_desc = nullptr;
    QPushButton* m_btnToAll = nullptr;
    QPushButton* m_btnOK = nullptr;
    QPushButton* m_btnCancel = nullptr;

    bool m_bNew = true;
    // Null until a pane is selected. OnBatchAdd refuses to run without it.
    ViewConfigPane* m_pSelPane = nullptr;
    // Working copy: the constructor copies the given view into it, and OK writes the edits back
    // here before saving.
    CViewBean m_view;
    // Owned by the dialog and deleted in its destructor.
    LayoutManager* m_pLayout = nullptr;
    QList<ViewConfigPane*> m_panes;
};
