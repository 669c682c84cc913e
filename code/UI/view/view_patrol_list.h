#pragma once
// Channels of one sequence resource with their stream and preset: editable in the sequence
// editor, read-only for the resource of a view pane or a wall window.
#include <QString>
#include <QWidget>
#include <vector>
#include "svc_rec_view.h"
#include "svc_types.h"

class CustomIconBtn;
class QPushButton;
class QTableWidget;

class PatrolList : public QWidget
{
    Q_OBJECT
public:
    explicit PatrolList(QWidget* parent = nullptr);

    // 0 "Main", 1 "Sub", 2 "Third", 255 "Auto", others empty.
    static QString GetStreamTypeName(int stream);
    // The channel a stored id and device code designate: the stored id when its low half is
    // the device found by the code, else the device's id in the low half under the stored high
    // half; fallback when no device has the code.
    static CHN_ID ResolveChannel(CHN_ID stored, const std::string& deviceCode, CHN_ID fallback);

    void SetEditable(bool editable);
    void UpdateButtons();
    // Shows the resource of a pane: every entry of a sequence, or the single channel.
    void SetPaneRes(N_LPVOID pane, const CViewRes& res);
    // Shows the entries of the sequence being edited.
    void SetResList(const std::vector<CPatrolRes>& list);
    void AddRes(const CPatrolRes& res);
    // False (after a message) when a row has no stream; the entries read so far stay in list.
    bool GetResList(std::vector<CPatrolRes>& list);
    bool GetChnRes(CViewRes& res);
    int GetRowCount() const;
    bool IsRowChecked(int row) const;
    void SetRowChecked(int row, bool checked);

    bool m_bWallMode = false;

signals:
    void change_stream(N_LPVOID pane, int stream);
    void change_preset(N_LPVOID pane, CHN_ID channel, int preset);
    void delete_all(N_LPVOID pane);

private slots:
    void checkAll(int col);
    void on_btnDel_clicked();
    void on_btnTop_clicked();
    void on_btnUp_clicked();
    void on_btnDown_clicked();
    void on_btnBottom_clicked();
    void onStreamChanged();
    void onPresetChanged();

private:
    void BuildStreamCell(int row, int stream);
    void BuildPresetCell(int row, int preset);
    int ReadStream(int row) const;
    int ReadPreset(int row) const;
    int SelectedRow();
    void SwapRows(int a, int b);
    bool CellEnabled() const { return !m_bSequence || m_bEditable; }

    CustomIconBtn* m_btnDel = nullptr;
    QPushButton* m_btnTop = nullptr;
    QPushButton* m_btnUp = nullptr;
    QPushButton* m_btnDown = nullptr;
    QPushButton* m_btnBottom = nullptr;
    QTableWidget* m_table = nullptr;
    N_LPVOID m_pane = nullptr;
    bool m_bEditable = true;
    bool m_bSequence = true;
};
