#pragma once
// The process-wide login dialog: start-up login, switch user, lock, forced re-login.
#include "CServiceManager.h"
#include "wait_taskdialog.h"
#include <QModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <functional>
#include <QPainter>

class QButtonGroup;
class CustomCheck;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTranslator;
class QWidget;
class CustomEdit;
class LoginCloudDevice;

enum LOGIN_MODE_E
{
    LOGIN_MODE_START = 0,
    LOGIN_MODE_SWITCH_USER = 1,
    LOGIN_MODE_SWITCH_CLOUD_DEV = 2,
    LOGIN_MODE_LOCK = 3,
    LOGIN_MODE_RELOGIN = 4
};

// Server list items with a delete picture at their right while hovered.
class LoginCbxDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit LoginCbxDelegate(QObject* parent);
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    // The square of the delete picture inside an item rectangle.
    static QRect DeleteRect(const QRect& item);

signals:
    void deleteItem(QModelIndex index);
};

class LoginDlg : public WaitTaskDialog, public IObserver<CEventBean>
{
    Q_OBJECT
public:
    static LoginDlg* GetInstance();
    static bool AutoLogin();
    static void LoadTranslation(const QString& code);
    // A language code that may name a translation file: listed by the build or made of
    // letters, digits, "_" and "-"; anything else reads as empty.
    static QString SafeLanguageCode(const QString& code);
    static bool CheckLoginResult(int result);
    static QStringList LoadServerNames();
    static void RemoveServer(const QString& address);

    void InitLoginMode(int mode);
    void InitLanguageList();
    QString GetLanguageCode() const;
    void LoadServerList();
    void SaveServer();
    void SelectServerArea(int area);
    void SaveLoginParam();
    int ChooseCloudDevice(bool switching);
    void CheckCollectRoot();
    // Tells again what CheckCollectRoot found (pages made later hear it too); nothing before it.
    void ReplayCollectRoot();
    void SetFrame(QWidget* frame) { m_frame = frame; }
    // Each call of build makes a further part of the main window and is true once it is
    // complete. The parts are made one per pass of the event loop once the dialog has first
    // been painted, and the rest at once when a login starts; an empty builder cancels.
    void SetFrameBuilder(std::function<bool()> build);
    void EnsureFrame();
    void Relogin(int kind, int reason);
    void HideFrame(bool logout);
    int LoginMode() const { return m_mode; }

    void Update(CEventBean* event) override;

signals:
    void relogin_event(int reason);
    void hide_collect(bool hide);
    void hide_chn_col_btn(bool hide);

public slots:
    void on_btnLogin_clicked();
    void on_btnLoginServe_clicked();
    void on_btn_Close_clicked();
    void OnDeleteItem(QModelIndex index);
    void onEditIPTextChanged(QString strTmp);
    void onBtnIPClicked(bool bChecked);
    void onBtnCloudClicked(bool bChecked);
    void OnLanguageChanged(QString);
    void OnRelogin(int nParam);
    void OnClearVisable(QString text);
    void OnClearPwd();

protected:
    void OnTaskResult(int result, TaskThread* thread) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void FitRows();
    void hideEvent(QHideEvent* event) override;

private:
    void FillSavedAccount(bool cloud);
    LoginDlg(int mode, QWidget* parent);
    ~LoginDlg() override;
    void BuildForm();
    void ShowFrame(bool show);
    bool FrameVisible() const;
    void RetranslateTexts();
    void BuildFramePart();

    // form
    QFrame* LoginFrameTitle = nullptr;
    QFrame* logo = nullptr;
    QComboBox* cbxLanguage = nullptr;
    QPushButton* btn_Close = nullptr;
    QFrame* frame_TabBar = nullptr;
    QFrame* frame_TabBtn = nullptr;
    QPushButton* BtnIPLogin = nullptr;
    QPushButton* BtnCloudLogin = nullptr;
    QWidget* Box = nullptr;
    QFrame* frame = nullptr;
    QLabel* lblCurSvr = nullptr;
    QLabel* lblCurAddr = nullptr;
    QPushButton* btnLoginServe = nullptr;
    QFrame* frame_2 = nullptr;
    QLabel* lblSvr = nullptr;
    QLineEdit* EditIP = nullptr;
    QComboBox* cbxServer = nullptr;
    QLabel* lblPort = nullptr;
    CustomEdit* editPort = nullptr;
    QFrame* frame_serarea = nullptr;
    QComboBox* cbxSerArea = nullptr;
    QFrame* frame_User = nullptr;
    QPushButton* btnInputUser = nullptr;
    CustomEdit* lineEdit_UserName = nullptr;
    QFrame* frame_Pwd = nullptr;
    QPushButton* btnInputPwd = nullptr;
    CustomEdit* lineEdit_Pwd = nullptr;
    QPushButton* clearPassword = nullptr;
    CustomCheck* checkAutoLogin = nullptr;
    CustomCheck* checkRemPsw = nullptr;
    QPushButton* btnLogin = nullptr;

    int m_mode = LOGIN_MODE_START;
    QPoint m_dragPos;
    bool m_dragging = false;
    bool m_cloud = false;
    LoginCbxDelegate* m_delegate = nullptr;
    QButtonGroup* m_typeGroup = nullptr;
    bool m_serverEntry = false;
    LoginCloudDevice* m_cloudDlg = nullptr;
    QPointer<QWidget> m_frame;
    std::function<bool()> m_frameBuilder;
    bool m_buildPosted = false;
    int m_collectReadable = -1;   // what CheckCollectRoot found; -1 before it

    static QTranslator* s_translator;
    static QTranslator* s_qtTranslator;   // Qt's own texts (file dialogs, standard buttons)
    friend class TestLoginDlg;
};
