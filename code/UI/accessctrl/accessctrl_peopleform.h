#pragma once
// "Personnel Management" tab: the persons who may pass the doors with their access cards,
// kept current by the service's access-control events.
#include <QList>
#include <QWidget>
#include "CServiceManager.h"
#include "IObserver.h"

class AcsPersonModelEx;
class AcsPersonViewEx;
class CustomIconBtn;
class QFrame;
class QLabel;
class QTableWidget;
class SearchEdit;

// Widgets of the form.
struct AccessCtrlPersonFormUi
{
    QFrame* frame = nullptr;
    CustomIconBtn* btnAdd = nullptr;
    CustomIconBtn* btnModify = nullptr;
    CustomIconBtn* btnDelete = nullptr;
    SearchEdit* oSearchEdit = nullptr;
    AcsPersonViewEx* tableViewPerson = nullptr;
    QFrame* frame_2 = nullptr;
    QFrame* frame_3 = nullptr;
    QLabel* label = nullptr;
    QLabel* label_2 = nullptr;
    CustomIconBtn* btnBind = nullptr;
    QTableWidget* tableWidgetCard = nullptr;
};

class AccessCtrlPersonForm : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit AccessCtrlPersonForm(QWidget* parent = nullptr);
    ~AccessCtrlPersonForm() override;

    // Empties both tables and forgets the checks and the selected person.
    void ResetForm();
    // Reloads the persons after a change of the operator's own.
    void RefreshPersons();
    // Service thread: hands the event's type, kind and first person id to the GUI thread.
    void Update(CEventBean* event) override;

signals:
    void EventReportSignal(int type, int kind, qint64 id);

private slots:
    void onPersonViewHeaderClicked(int column);
    void on_btnAdd_clicked();
    void on_btnModify_clicked();
    void on_btnDelete_clicked();
    void on_btnBind_clicked();
    void EventReportSlot(int type, int kind, qint64 id);
    void onFilter(QString strFilter);
    void SelectPersonSlot(COMMON_ID id);
    void DeleteCardSlot();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildUi();
    void ShowFailure(const QString& text);
    void ApplyPersons();

    AccessCtrlPersonFormUi* ui = nullptr;
    AcsPersonModelEx* model = nullptr;
    QList<CAcsPerson> persons;
    QString filterText;
};
