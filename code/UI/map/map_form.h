/*
 * Declares the e-map page as both a PageForm, which the surrounding shell refreshes, reloads and
 * closes, and an IObserver of CEventBean, whose Update receives the events. The review and edit
 * buttons, the button group and the check boxes drive the private slots. The signals carry
 * requests out of the page to whatever connects them. Every widget pointer starts null, so none
 * may be used before the form has been built.
 */
#pragma once
// E-map page: mode strip, picture management, map and channel trees, tool strip and the map
// view; turns e-map and device events into refreshes.
#include "common_queued_parcels.h"
#include "IObserver.h"
#include "page_form.h"
#include "svc_enums.h"
#include "svc_rec_common.h"
#include "svc_rec_emap.h"
#include "svc_types.h"
#include <QPoint>
#include <atomic>
#include <list>

class CustomCheck;
class CustomIconBtn;
class MapRelation;
class MapTreeWdt;
class MapWidget;
class QButtonGroup;
class QFrame;
class QPushButton;
class QSplitter;
class QWidget;
class WidgetForm;

class MapForm : public PageForm, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit MapForm(QWidget* parent = nullptr);
    ~MapForm() override;

    void RefreshPage() override;
    void ClosePage() override;
    void Update(CEventBean* event) override;
    // Shows the channel's hot spot on its map; false when the channel is on no map.
    bool LocateChnOnMap(CHN_ID chn);
    void ReloadPage();

    // Returns null until the view has been created, so callers that run early must check it.
    MapWidget* View() const { return m_view; }
    bool IsReview() const { return m_review; }

signals:
    void closeAllLiveWdt();
    void close_playback();
    void report_event(CEventBean* event);
    void sel_map(COMMON_ID id);
    void find_point(COMMON_ID id);

private slots:
    void reviewClicked();
    void editClicked();
    void setBtnState(bool enabled);
    void openVideoSlot(WidgetForm* pPlayWdt, QPoint p);
    void OnUpdateCloseAllStatus(bool enabled);
    void OnSetBtnVisible(bool bVisible);
    void OnSelChecked(bool bChecked);
    void OnVideoCheck(bool bChecked);
    void OnAlarmCheck(bool bChecked);
    void OnDoorCheck(bool bChecked);
    void on_btnPicManage_clicked();
    void OnReportEvent(CEventBean* pEvent);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QueuedParcels m_parcels;
    void BuildForm();

    // Atomic, so the shown state can be written and read from different threads without a data
    // race; it starts false.
    std::atomic<bool> m_shown{false};
    bool m_review = false;
    // Starts true, the opposite default to m_review.
    bool m_noRootMap = true;
    QButtonGroup* m_modeGroup = nullptr;
    std::list<tagEventGroup> m_groups;

    // the form
    QFrame* m_frameMapRightTop = nullptr;
    QPushButton* m_reviewMapBtn = nullptr;
    QPushButton* m_editMapBtn = nullptr;
    QSplitter* m_splitter = nullptr;
    QFrame* m_frameLeft = nullptr;
    QFrame* m_oPic = nullptr;
    QPushButton* m_btnPicManage = nullptr;
    MapRelation* m_mapRelation = nullptr;
    MapTreeWdt* m_mapTreeWdt = nullptr;
    QWidget* m_mapSplitterRight = nullptr;
    QWidget* m_editPanel = nullptr;
    QWidget* m_previewPanel = nullptr;
    CustomIconBtn* m_btnAddArea = nullptr;
    CustomIconBtn* m_btnEdit = nullptr;
    CustomIconBtn* m_btnDel = nullptr;
    CustomIconBtn* m_btnSel = nullptr;
    CustomIconBtn* m_btnClearSel = nullptr;
    CustomIconBtn* m_btnClearAlarm = nullptr;
    CustomCheck* m_cbVideo = nullptr;
    CustomCheck* m_cbAlarm = nullptr;
    CustomCheck* m_cbDoor = nullptr;
    MapWidget* m_view = nullptr;
};
