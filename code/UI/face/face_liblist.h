#pragma once
// Libraries of one kind as a flat tree, with add and edit buttons; rebuilt on library events.
#include "CServiceManager.h"
#include <QModelIndex>
#include <QWidget>

class QFrame;
class QPushButton;
class TreeModel;
class TreeViewEx;

class FaceLibList : public QWidget, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    explicit FaceLibList(QWidget* parent = nullptr);
    ~FaceLibList() override;

    void SetLibType(int libType);
    void RefreshTree(bool keepState);
    void Update(CEventBean* event) override;

    TreeModel* Model() const { return m_pModel; }
    TreeViewEx* View() const { return treeView; }

signals:
    void query_lib(int);

private slots:
    void OnReportEvent(const CEventBean& event);
    void on_pushTreeItemButton(long button, QModelIndex& index);
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();

private:
    int m_nLibType = 0;
    int m_nLastLib = -1;
    QFrame* m_pBar = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnEdit = nullptr;
    TreeViewEx* treeView = nullptr;
    TreeModel* m_pModel = nullptr;
};
