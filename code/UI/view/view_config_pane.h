/*
 * Declares the pane that holds one CViewRes with its grid index, a selected flag and a bound flag.
 * Its signals carry its own pointer when a resource is bound or the pane is picked, the resource
 * when it is removed, and a channel list with a stream and a pane index for a batch of several
 * channels.
 */
#pragma once
// One pane of the view editor's grid: the channel or sequence bound to it, drops from the
// editor's trees, selected and bound looks, and a close button that unbinds it.
#include <QList>
#include <QWidget>
#include "svc_rec_view.h"

class QLabel;
class WallGrid;
class WallPaneStatus;

class ViewConfigPane : public QWidget
{
    Q_OBJECT
public:
    explicit ViewConfigPane(QWidget* parent = nullptr);

    void SetRes(const CViewRes& res);
    const CViewRes& GetRes() const { return m_res; }
    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    bool IsBound() const { return m_bBound; }
    // Sets only the flag: m_res and the pane's look are left as they are.
    void SetBound(bool bound) { m_bBound = bound; }
    void SetIndex(int index) { m_nIndex = index; }
    int GetIndex() const { return m_nIndex; }
    QString GetText() const { return m_strText; }
    WallPaneStatus* StatusStrip() const { return m_pStatus; }

signals:
    void bind_res(ViewConfigPane* pane, CViewRes res);
    void sel_pane(ViewConfigPane* pane);
    void del_res(CViewRes res);
    // The channel list goes out by non-const reference, so a directly connected receiver could
    // change it.
    void batch_add(QList<CHN_ID>& channels, int stream, int paneIndex);

public slots:
    void OnClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void RefreshText();
    void ShowText();
    void RefreshStyle();
    void PlaceStatus();

    WallGrid* m_frame = nullptr;
    QLabel* m_label = nullptr;
    bool m_bSelected = false;
    QString m_strText;
    CViewRes m_res;
    int m_nIndex = 0;
    WallPaneStatus* m_pStatus = nullptr;
    bool m_bBound = false;
};
