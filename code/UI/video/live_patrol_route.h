/*
 * Declares the dialog and the plain holder of its widget pointers. The dialog keeps the row
 * objects, the channel's presets and routes, the route as loaded, and the preview and maximize
 * state that the slots in the source share.
 */
#pragma once
// Patrol route editor: number, name and points (preset and dwell) of a route of a PTZ channel,
// with a live picture and a preview that stores the route and runs it on the camera.
#include <QDialog>
#include <QList>
#include <list>
#include "CServiceManager.h"

class CustomEdit;
class CustomIconBtn;
class QFrame;
class QLabel;
class QPushButton;
class QSplitter;
class QTableWidget;
class TableRowData;
class VideoPlay;
class WidgetTitle;

// Raw pointers filled by setupUi; the widgets they point to are owned by the dialog through Qt
// parenting.
class Ui_LivePatrolRoute
{
public:
    WidgetTitle* widgetTitle = nullptr;
    QFrame* frame_left = nullptr;
    QLabel* label = nullptr;
    CustomEdit* oNumber = nullptr;
    QLabel* label_2 = nullptr;
    CustomEdit* oName = nullptr;
    CustomIconBtn* btnAddRoute = nullptr;
    CustomIconBtn* btnDelRoute = nullptr;
    CustomIconBtn* btnTop = nullptr;
    CustomIconBtn* btnUp = nullptr;
    CustomIconBtn* btnDown = nullptr;
    CustomIconBtn* btnBottom = nullptr;
    QTableWidget* tableWidget = nullptr;
    QFrame* line = nullptr;
    QFrame* frame_right = nullptr;
    CustomIconBtn* btnNewPreset = nullptr;
    QSplitter* splitter = nullptr;
    QLabel* label_tip = nullptr;
    QLabel* label_layout = nullptr;
    QFrame* line_2 = nullptr;
    QFrame* frame_2 = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    void setupUi(QDialog* dialog);
};

class LivePatrolRoute : public QDialog
{
    Q_OBJECT
public:
    explicit LivePatrolRoute(QWidget* parent = nullptr);
    ~LivePatrolRoute() override;

    // Set by the opener before LoadRoute.
    void SetChannel(CHN_ID chn) { m_chn = chn; }
    // Nonzero means modify an existing route: the number is locked, there is no duplicate-number
    // check, and the route is written back after a preview.
    void SetEditMode(int mode) { m_nEditMode = mode; }
    // Expected as number[name]; LoadRoute parses it.
    void SetRouteText(const QString& text) { m_strRouteText = text; }

    // Reads the presets and, when editing, the route; once, after channel and mode are set.
    void LoadRoute();
    // Plays the channel live in the preview pane.
    void PlayPreview();

    // Always equal to Rows().size().
    int RowCount() const { return m_nRowCount; }
    // The dialog keeps ownership of these rows and deletes them in its destructor.
    const QList<TableRowData*>& Rows() const { return m_rows; }
    bool IsPreviewing() const { return m_nPreviewing != 0; }
    VideoPlay* PreviewPane() const { return m_pPreview; }

    Ui_LivePatrolRoute* ui = nullptr;

signals:
    void closeDlg();
    void newPreset(QWidget*);
    void prePresetId(int, bool);
    void lStartCruiseId(int);
    // The second argument is true when the route is being added rather than edited.
    void lStopCruiseId(int, bool);
    // Emitted when an add-mode preview ends, for the temporary route stored under that number.
    void lDelCruiseId(int);
    void getPatrolList();
    void sendCruiseInfo(int);

public slots:
    // Stops the preview from outside; does nothing when none runs.
    void OnStopPreview(int lPreviewId);

private slots:
    void on_btnAddRoute_clicked();
    void on_btnDelRoute_clicked();
    void on_btnUp_clicked();
    void on_btnDown_clicked();
    void on_btnTop_clicked();
    void on_btnBottom_clicked();
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void OnWidgetHeaderClicked(int col);
    void on_btnNewPreset_clicked();
    void OnBtnOpreation();
    void on_btnPreview_clicked();
    // Stores the route and emits lStartCruiseId; returns true on success.
    N_BOOL OnPreview(std::list<CTrackBean> oTrackList);
    N_BOOL OnStopPreview();
    void OnMaxDialog();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillTable(const CCruiseBean& route);
    TableRowData* NewRow();
    void InsertRow(int row, TableRowData* data);
    int GetSelectedRow();
    void SwapRows(int a, int b);
    bool CollectTrackList();
    bool RefreshCruiseList();
    void SetEditLocked(bool locked);
    bool CruiseBusy();
    bool WriteBackLoaded();
    void CloseAfterMissingRoute();
    void ShowFailure(const QString& text);
    void ShowCode(int code);
    int NumberText() const;

    int m_nRowCount = 0;
    QList<TableRowData*> m_rows;
    CHN_ID m_chn = -1;
    QString m_strRouteText;
    // Filled by PtzGetPresetList in LoadRoute and again after New Preset; rows copy it into their
    // combos when created.
    std::list<CResourceBean> m_presets;
    // Snapshot refreshed by RefreshCruiseList before each number and name check.
    std::list<CCruiseBean> m_cruises;
    // Rebuilt from the table by CollectTrackList before each store.
    std::list<CTrackBean> m_tracks;
    QString m_strLoadedName;
    // Parsed from the route text; -1 when the text had no brackets.
    long long m_lLoadedNumber = -1;
    int m_nPreviewNumber = 0;
    int m_nEditMode = 0;
    // 1 from the moment a preview is being started until it is stopped.
    int m_nPreviewing = 0;
    bool m_bRouteLoaded = false;
    // Route as read in edit mode, written back after a preview.
    CCruiseBean m_loaded;
    int m_nMaximized = 0;
    // Child of the dialog; its window handle is registered as slot 0 of the preview screen.
    VideoPlay* m_pPreview = nullptr;
    N_HWND m_hPreview = nullptr;
};
