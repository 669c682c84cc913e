/*
 * Maps the service library's numeric result codes to translated message texts and serves them to
 * the UI from one shared instance. A static table of code and English-text pairs is translated
 * into a QMap by BuildTable. GetInstance creates the object and publishes the first map, and
 * Rebuild (also reached through DelInstance) swaps in a freshly translated map after the installed
 * translation changes. GetText and the helpers built on it work from a shared_ptr snapshot taken
 * by atomic load, so a swap never frees a map that is still being read. GetEmbeddedText reshapes a
 * one-sentence message so it can sit inside a longer sentence, and GetBatchResultText summarises a
 * batch's success and failure counts.
 */
#include "txt_errcode.h"
#include <QCoreApplication>
#include <atomic>
#include <mutex>

namespace {

// Pairs a result code with its English source text; the text stays untranslated here and is passed
// to QCoreApplication::translate only when a table is built.
struct CodeText
{
    // Becomes the key of the translated map, so it is what GetText looks up.
    int code;
    // Points to a string literal with static lifetime, so the array needs no ownership handling
    // and can be read at any time.
    const char* text;
};

// QT_TRANSLATE_NOOP only marks each text for the translation tools under the context "TxtErrCode"
// and leaves the literal as it is. BuildTable must translate with that same context, or every
// lookup returns the English text. Codes are grouped by range (1 to 19, then the 1000s, 2000s,
// 5000s, 8000s and 11000s) with gaps in between; a code absent here makes GetText return the
// "Unknown error" text. Equal texts under different codes, as with 7 and 2033, remain separate
// entries.
const CodeText kCodeTexts[] = {
    {1, QT_TRANSLATE_NOOP("TxtErrCode", "Failed.")},
    {2, QT_TRANSLATE_NOOP("TxtErrCode", "Invalid parameter.")},
    {3, QT_TRANSLATE_NOOP("TxtErrCode", "System failed.")},
    {4, QT_TRANSLATE_NOOP("TxtErrCode", "Function not supported.")},
    {5, QT_TRANSLATE_NOOP("TxtErrCode", "Insufficient memory.")},
    {6, QT_TRANSLATE_NOOP("TxtErrCode", "I/O failed.")},
    {7, QT_TRANSLATE_NOOP("TxtErrCode", "The name already exists.")},
    {8, QT_TRANSLATE_NOOP("TxtErrCode", "Object not found.")},
    {9, QT_TRANSLATE_NOOP("TxtErrCode", "Timeout.")},
    {10, QT_TRANSLATE_NOOP("TxtErrCode", "Not match.")},
    {11, QT_TRANSLATE_NOOP("TxtErrCode", "The task is being processed.")},
    {12, QT_TRANSLATE_NOOP("TxtErrCode", "Each process allows only one user to log in.")},
    {13, QT_TRANSLATE_NOOP("TxtErrCode", "Server busy.")},
    {14, QT_TRANSLATE_NOOP("TxtErrCode", "Range exceeded.")},
    {15, QT_TRANSLATE_NOOP("TxtErrCode", "Storage in MJPEG and JPEG format is not supported. Please check the video compression format.")},
    {16, QT_TRANSLATE_NOOP("TxtErrCode", "No more channels are allowed.")},
    {17, QT_TRANSLATE_NOOP("TxtErrCode", "Please select one video channel.")},
    {18, QT_TRANSLATE_NOOP("TxtErrCode", "No more decoding channels are allowed.")},
    {19, QT_TRANSLATE_NOOP("TxtErrCode", "No more devices are allowed.")},
    {1000, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to connect to database.")},
    {1001, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to operate database.")},
    {1002, QT_TRANSLATE_NOOP("TxtErrCode", "Auto submitting mode.")},
    {1003, QT_TRANSLATE_NOOP("TxtErrCode", "Database operation exception.")},
    {2000, QT_TRANSLATE_NOOP("TxtErrCode", "SDK initialization failed.")},
    {2001, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to call SOAP.")},
    {2003, QT_TRANSLATE_NOOP("TxtErrCode", "Invalid device capability format.")},
    {2004, QT_TRANSLATE_NOOP("TxtErrCode", "Connecting...")},
    {2005, QT_TRANSLATE_NOOP("TxtErrCode", "Disconnected.")},
    {2007, QT_TRANSLATE_NOOP("TxtErrCode", "Invalid device serial code.")},
    {2008, QT_TRANSLATE_NOOP("TxtErrCode", "Device serial code expired.")},
    {2009, QT_TRANSLATE_NOOP("TxtErrCode", "Incorrect device password.")},
    {2010, QT_TRANSLATE_NOOP("TxtErrCode", "Device IP conflict.")},
    {2013, QT_TRANSLATE_NOOP("TxtErrCode", "Configuration not modified.")},
    {2014, QT_TRANSLATE_NOOP("TxtErrCode", "Server mode.")},
    {2015, QT_TRANSLATE_NOOP("TxtErrCode", "The content of the protocol is invalid.")},
    {2016, QT_TRANSLATE_NOOP("TxtErrCode", "The preset does not exist.")},
    {2019, QT_TRANSLATE_NOOP("TxtErrCode", "The camera does not exist.")},
    {2020, QT_TRANSLATE_NOOP("TxtErrCode", "Camera offline.")},
    {2021, QT_TRANSLATE_NOOP("TxtErrCode", "The camera is not a PTZ camera and you cannot add a preset.")},
    {2022, QT_TRANSLATE_NOOP("TxtErrCode", "Bandwidth not enough.")},
    {2023, QT_TRANSLATE_NOOP("TxtErrCode", "The user is offline.")},
    {2025, QT_TRANSLATE_NOOP("TxtErrCode", "Encoding capability not supported.")},
    {2026, QT_TRANSLATE_NOOP("TxtErrCode", "You do not have device or operate permission.")},
    {2027, QT_TRANSLATE_NOOP("TxtErrCode", "The view name already exists.")},
    {2028, QT_TRANSLATE_NOOP("TxtErrCode", "The emap name already exists.")},
    {2029, QT_TRANSLATE_NOOP("TxtErrCode", "The hot spot name already exists.")},
    {2030, QT_TRANSLATE_NOOP("TxtErrCode", "The hot zone name already exists.")},
    {2031, QT_TRANSLATE_NOOP("TxtErrCode", "The device name already exists.")},
    {2032, QT_TRANSLATE_NOOP("TxtErrCode", "The IP address already exists.")},
    {2033, QT_TRANSLATE_NOOP("TxtErrCode", "The name already exists.")},
    {2034, QT_TRANSLATE_NOOP("TxtErrCode", "The device has been deleted.")},
    {2035, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to connect to server.")},
    {2036, QT_TRANSLATE_NOOP("TxtErrCode", "The device name has already been registered.")},
    {2037, QT_TRANSLATE_NOOP("TxtErrCode", "The register code does not exist.")},
    {2038, QT_TRANSLATE_NOOP("TxtErrCode", "The device has already been registered.")},
    {2039, QT_TRANSLATE_NOOP("TxtErrCode", "The device has not been registered.")},
    {2040, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to connect to the SMTP server. Please check server settings.")},
    {2041, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to authenticate on the SMTP server. Please check the username or password.")},
    {2042, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to send the email. Please check the recipient's address.")},
    {2043, QT_TRANSLATE_NOOP("TxtErrCode", "The decoding channel is already in use.")},
    {2044, QT_TRANSLATE_NOOP("TxtErrCode", "Channel occupied.")},
    {2045, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to set layout.")},
    {2049, QT_TRANSLATE_NOOP("TxtErrCode", "Channel is not bound.")},
    {2050, QT_TRANSLATE_NOOP("TxtErrCode", "Cascade splice not supported.")},
    {2051, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to set splice.")},
    {2052, QT_TRANSLATE_NOOP("TxtErrCode", "Cannot share with yourself.")},
    {2053, QT_TRANSLATE_NOOP("TxtErrCode", "Invalid keyboard number for the camera.")},
    {2054, QT_TRANSLATE_NOOP("TxtErrCode", "Invalid keyboard number for the decoder.")},
    {2055, QT_TRANSLATE_NOOP("TxtErrCode", "Invalid keyboard number for the window.")},
    {2056, QT_TRANSLATE_NOOP("TxtErrCode", "Invalid window number. ")},
    {2057, QT_TRANSLATE_NOOP("TxtErrCode", "No match found.")},
    {2059, QT_TRANSLATE_NOOP("TxtErrCode", "Decoding device offline.")},
    {2060, QT_TRANSLATE_NOOP("TxtErrCode", "Video lost.")},
    {2061, QT_TRANSLATE_NOOP("TxtErrCode", "User has been locked.")},
    {2062, QT_TRANSLATE_NOOP("TxtErrCode", "Not within valid period.")},
    {2063, QT_TRANSLATE_NOOP("TxtErrCode", "Login failed. Please change the password into a strong one locally and try again.")},
    {2064, QT_TRANSLATE_NOOP("TxtErrCode", "Login failed. Please contact admin to set a strong password and then try again.")},
    {2065, QT_TRANSLATE_NOOP("TxtErrCode", "Your IP address is on the blacklist. Please contact admin.")},
    {2068, QT_TRANSLATE_NOOP("TxtErrCode", "The number of images reached the upper limit.")},
    {2069, QT_TRANSLATE_NOOP("TxtErrCode", "The root map already exists.")},
    {2070, QT_TRANSLATE_NOOP("TxtErrCode", "Register code already exists.")},
    {2071, QT_TRANSLATE_NOOP("TxtErrCode", "The channel has already been bound.")},
    {2073, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to export.")},
    {2074, QT_TRANSLATE_NOOP("TxtErrCode", "The cache queue is full.")},
    {2075, QT_TRANSLATE_NOOP("TxtErrCode", "Recording saved.")},
    {2076, QT_TRANSLATE_NOOP("TxtErrCode", "Recording already opened.")},
    {2077, QT_TRANSLATE_NOOP("TxtErrCode", "The snapshot format is not supported.")},
    {2078, QT_TRANSLATE_NOOP("TxtErrCode", "Not enough disk space.")},
    {2079, QT_TRANSLATE_NOOP("TxtErrCode", "Single snapshot failed.")},
    {2080, QT_TRANSLATE_NOOP("TxtErrCode", "Playback ended abnormally.")},
    {2081, QT_TRANSLATE_NOOP("TxtErrCode", "Playback ended.")},
    {2082, QT_TRANSLATE_NOOP("TxtErrCode", "No more playback/download allowed.")},
    {2083, QT_TRANSLATE_NOOP("TxtErrCode", "The device does not support smart playback.")},
    {2084, QT_TRANSLATE_NOOP("TxtErrCode", "The person does not exist.")},
    {2085, QT_TRANSLATE_NOOP("TxtErrCode", "The person already exists.")},
    {2086, QT_TRANSLATE_NOOP("TxtErrCode", "The card already exists.")},
    {2087, QT_TRANSLATE_NOOP("TxtErrCode", "The card does not exist.")},
    {2088, QT_TRANSLATE_NOOP("TxtErrCode", "The number of cards reached the upper limit.")},
    {2089, QT_TRANSLATE_NOOP("TxtErrCode", "Alarm-triggered video is playing on video wall.")},
    {2090, QT_TRANSLATE_NOOP("TxtErrCode", "Switching video wall scene.")},
    {2091, QT_TRANSLATE_NOOP("TxtErrCode", "No more scenes allowed.")},
    {2092, QT_TRANSLATE_NOOP("TxtErrCode", "Sequence resource is playing on video wall.")},
    {2093, QT_TRANSLATE_NOOP("TxtErrCode", "Please open window(s) first.")},
    {2094, QT_TRANSLATE_NOOP("TxtErrCode", "Failure. Too may windows overlap.")},
    {2095, QT_TRANSLATE_NOOP("TxtErrCode", "You are using a temporary password. Please change it on the Web client first.")},
    {2096, QT_TRANSLATE_NOOP("TxtErrCode", "Temporary password is usable on LAN only.")},
    {2097, QT_TRANSLATE_NOOP("TxtErrCode", "The image size exceeded the upper limit.")},
    {2099, QT_TRANSLATE_NOOP("TxtErrCode", "No member in this face library.")},
    {2100, QT_TRANSLATE_NOOP("TxtErrCode", "No more face libraries allowed.")},
    {2101, QT_TRANSLATE_NOOP("TxtErrCode", "No more monitoring tasks allowed.")},
    {2102, QT_TRANSLATE_NOOP("TxtErrCode", "No more members allowed in this face library.")},
    {2103, QT_TRANSLATE_NOOP("TxtErrCode", "Empty ID number.")},
    {2104, QT_TRANSLATE_NOOP("TxtErrCode", "The ID number already exists.")},
    {2105, QT_TRANSLATE_NOOP("TxtErrCode", "The versions of face recognition algorithm do not match.")},
    {2106, QT_TRANSLATE_NOOP("TxtErrCode", "The face library is in use by a monitoring task.")},
    {2107, QT_TRANSLATE_NOOP("TxtErrCode", "The camera is in use by a monitoring task.")},
    {5000, QT_TRANSLATE_NOOP("TxtErrCode", "Operation failed.")},
    {5001, QT_TRANSLATE_NOOP("TxtErrCode", "Device stream full.")},
    {5002, QT_TRANSLATE_NOOP("TxtErrCode", "No more stream is allowed or the stream type is not enabled in the device.")},
    {5003, QT_TRANSLATE_NOOP("TxtErrCode", "Device stream terminated.")},
    {5004, QT_TRANSLATE_NOOP("TxtErrCode", "The device stream does not exist.")},
    {5005, QT_TRANSLATE_NOOP("TxtErrCode", "User password has been modified.")},
    {5006, QT_TRANSLATE_NOOP("TxtErrCode", "User has been deleted.")},
    {5007, QT_TRANSLATE_NOOP("TxtErrCode", "User mode changed.")},
    {5008, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to obtain file/folder status.")},
    {5009, QT_TRANSLATE_NOOP("TxtErrCode", "The file does not exist.")},
    {5010, QT_TRANSLATE_NOOP("TxtErrCode", "User has not been authorized.")},
    {5011, QT_TRANSLATE_NOOP("TxtErrCode", "The number of users reached the upper limit.")},
    {5012, QT_TRANSLATE_NOOP("TxtErrCode", "The user does not exist.")},
    {5013, QT_TRANSLATE_NOOP("TxtErrCode", "Incorrect username or password.")},
    {5014, QT_TRANSLATE_NOOP("TxtErrCode", "User failed to keep alive.")},
    {5015, QT_TRANSLATE_NOOP("TxtErrCode", "SDK not initialized.")},
    {5016, QT_TRANSLATE_NOOP("TxtErrCode", "SDK has been initialized.")},
    {5018, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to create thread.")},
    {5019, QT_TRANSLATE_NOOP("TxtErrCode", "Buffer for receiving data is too small.")},
    {5020, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to create listening socket.")},
    {5021, QT_TRANSLATE_NOOP("TxtErrCode", "Cannot subscribe more.")},
    {5022, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to send request.")},
    {5023, QT_TRANSLATE_NOOP("TxtErrCode", "Request timed out.")},
    {5024, QT_TRANSLATE_NOOP("TxtErrCode", "Only admin can upgrade.")},
    {5025, QT_TRANSLATE_NOOP("TxtErrCode", "Upgrade has not been started yet.")},
    {5026, QT_TRANSLATE_NOOP("TxtErrCode", "Upgrade in process.")},
    {5027, QT_TRANSLATE_NOOP("TxtErrCode", "Insufficient memory for upgrade.")},
    {5028, QT_TRANSLATE_NOOP("TxtErrCode", "Error occurred when opening image file.")},
    {5029, QT_TRANSLATE_NOOP("TxtErrCode", "FLASH upgrade error.")},
    {5030, QT_TRANSLATE_NOOP("TxtErrCode", "Cannot load multiple upgrade processes simultaneously.")},
    {5031, QT_TRANSLATE_NOOP("TxtErrCode", "Upgrade timed out.")},
    {5032, QT_TRANSLATE_NOOP("TxtErrCode", "IP address conflict.")},
    {5034, QT_TRANSLATE_NOOP("TxtErrCode", "Invalid configuration file.")},
    {5035, QT_TRANSLATE_NOOP("TxtErrCode", "No more audio service allowed.")},
    {5037, QT_TRANSLATE_NOOP("TxtErrCode", "The route is in use and cannot be deleted.")},
    {5038, QT_TRANSLATE_NOOP("TxtErrCode", "The serial port mode does not match.")},
    {5040, QT_TRANSLATE_NOOP("TxtErrCode", "The route does not exist.")},
    {5041, QT_TRANSLATE_NOOP("TxtErrCode", "The number of actions in mode route reached the upper limit.")},
    {5042, QT_TRANSLATE_NOOP("TxtErrCode", "Network error.")},
    {5043, QT_TRANSLATE_NOOP("TxtErrCode", "User already logged in.")},
    {5044, QT_TRANSLATE_NOOP("TxtErrCode", "Authorization failed.")},
    {5045, QT_TRANSLATE_NOOP("TxtErrCode", "Invalid IP.")},
    {5049, QT_TRANSLATE_NOOP("TxtErrCode", "Task full.")},
    {5051, QT_TRANSLATE_NOOP("TxtErrCode", "Stop when storage is full.")},
    {5053, QT_TRANSLATE_NOOP("TxtErrCode", "Read/write failed.")},
    {5054, QT_TRANSLATE_NOOP("TxtErrCode", "Service unavailable.")},
    {5055, QT_TRANSLATE_NOOP("TxtErrCode", "Service stopped.")},
    {5056, QT_TRANSLATE_NOOP("TxtErrCode", "Service running.")},
    {5057, QT_TRANSLATE_NOOP("TxtErrCode", "Port conflict.")},
    {5058, QT_TRANSLATE_NOOP("TxtErrCode", "The code already exists.")},
    {5060, QT_TRANSLATE_NOOP("TxtErrCode", "Device upgrade failed because the version number does not match.")},
    {5061, QT_TRANSLATE_NOOP("TxtErrCode", "Device upgrade failed because device type does not match.")},
    {5062, QT_TRANSLATE_NOOP("TxtErrCode", "Device upgrade failed possibly because memory application failed.")},
    {5063, QT_TRANSLATE_NOOP("TxtErrCode", "Live video established.")},
    {5064, QT_TRANSLATE_NOOP("TxtErrCode", "Media stream not ready.")},
    {5065, QT_TRANSLATE_NOOP("TxtErrCode", "Resource required by live video has been occupied.")},
    {5066, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to set the preset.")},
    {5067, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to query presets.")},
    {5068, QT_TRANSLATE_NOOP("TxtErrCode", "Invalid preset.")},
    {5069, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to operate the PTZ.")},
    {5070, QT_TRANSLATE_NOOP("TxtErrCode", "You do not have permission.")},
    {5071, QT_TRANSLATE_NOOP("TxtErrCode", "The number of users reached the upper limit.")},
    {5072, QT_TRANSLATE_NOOP("TxtErrCode", "Username already exists.")},
    {5074, QT_TRANSLATE_NOOP("TxtErrCode", "No write permission for the network disk.")},
    {5092, QT_TRANSLATE_NOOP("TxtErrCode", "Incorrect Username or Password.")},
    {5093, QT_TRANSLATE_NOOP("TxtErrCode", "Network Disconnected.")},
    {5096, QT_TRANSLATE_NOOP("TxtErrCode", "No more broadcast service allowed.")},
    {5097, QT_TRANSLATE_NOOP("TxtErrCode", "Audio channel occupied.")},
    {5098, QT_TRANSLATE_NOOP("TxtErrCode", "The preset is in use by auto guard. Please disable auto guard first.")},
    {5099, QT_TRANSLATE_NOOP("TxtErrCode", "The patrol route is in use by auto guard. Please disable auto guard first.")},
    {5100, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to start recording route.")},
    {5101, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to end recording route.")},
    {5102, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to search the patrol route.")},
    {5103, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to set the patrol route.")},
    {5104, QT_TRANSLATE_NOOP("TxtErrCode", "The set presets are not continuous.")},
    {5105, QT_TRANSLATE_NOOP("TxtErrCode", "The preset is in use by a route and cannot be deleted.")},
    {5106, QT_TRANSLATE_NOOP("TxtErrCode", "The PTZ is in use.")},
    {5107, QT_TRANSLATE_NOOP("TxtErrCode", "The system administrator cannot be deleted.")},
    {5108, QT_TRANSLATE_NOOP("TxtErrCode", "The function is not supported.")},
    {5109, QT_TRANSLATE_NOOP("TxtErrCode", "Insufficient bandwidth to receive streams.")},
    {5110, QT_TRANSLATE_NOOP("TxtErrCode", "Insufficient bandwidth to send streams.")},
    {5111, QT_TRANSLATE_NOOP("TxtErrCode", "Login timed out.")},
    {5113, QT_TRANSLATE_NOOP("TxtErrCode", "P2P access failed. Please contact technical support.")},
    {8000, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to initialize player.")},
    {8001, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to allocate player channel.")},
    {8002, QT_TRANSLATE_NOOP("TxtErrCode", "The player channel does not exist.")},
    {8003, QT_TRANSLATE_NOOP("TxtErrCode", "Player start stream failed.")},
    {8004, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to start playing.")},
    {8006, QT_TRANSLATE_NOOP("TxtErrCode", "Remaining disk space lower than the threshold.")},
    {8007, QT_TRANSLATE_NOOP("TxtErrCode", "Insufficient free disk space.")},
    {8008, QT_TRANSLATE_NOOP("TxtErrCode", "No decoded images can be captured.")},
    {8009, QT_TRANSLATE_NOOP("TxtErrCode", "Snapshot failed in a continuous snapshot process.")},
    {8010, QT_TRANSLATE_NOOP("TxtErrCode", "Failed to write file.")},
    {8011, QT_TRANSLATE_NOOP("TxtErrCode", "File corrupted.")},
    {8012, QT_TRANSLATE_NOOP("TxtErrCode", "Media encoding format does not support recording.")},
    {8013, QT_TRANSLATE_NOOP("TxtErrCode", "Media data processing failed.")},
    {8014, QT_TRANSLATE_NOOP("TxtErrCode", "The video libraries are missing.")},
    {8015, QT_TRANSLATE_NOOP("TxtErrCode", "Stream resolution changed.")},
    {8016, QT_TRANSLATE_NOOP("TxtErrCode", "An error occurred during two-way audio or broadcast.")},
    {8017, QT_TRANSLATE_NOOP("TxtErrCode", "Audio device not ready.")},
    {8018, QT_TRANSLATE_NOOP("TxtErrCode", "Stop manually.")},
    {8019, QT_TRANSLATE_NOOP("TxtErrCode", "Slip by rule.")},
    {8020, QT_TRANSLATE_NOOP("TxtErrCode", "Capacity is full.")},
    {11000, QT_TRANSLATE_NOOP("TxtErrCode", "The storage stopped abnormally.")},
    {11001, QT_TRANSLATE_NOOP("TxtErrCode", "The array already exists.")},
    {11002, QT_TRANSLATE_NOOP("TxtErrCode", "Non-array mode.")},
    {11003, QT_TRANSLATE_NOOP("TxtErrCode", "No recording schedule for the channel.")},
    {11004, QT_TRANSLATE_NOOP("TxtErrCode", "No disk or disk abnormal.")},
    {11005, QT_TRANSLATE_NOOP("TxtErrCode", "Slot 1 disk is abnormal.")},
    {11006, QT_TRANSLATE_NOOP("TxtErrCode", "The system detected that slot 1 disk has been removed. Please insert the disk first.")},
};

// Stays null until GetInstance has finished building the first table, so a non-null value read
// with acquire order always comes with a usable m_table.
std::atomic<TxtErrCode*> s_instance{nullptr};
// Serialises the slow path of GetInstance, so two first callers cannot both create an instance.
std::mutex s_buildMutex;

} // namespace

// Double-checked creation: after the first call, every call returns from a lock-free acquire load,
// and only callers that still see null take the mutex. The object is never deleted.
TxtErrCode* TxtErrCode::GetInstance()
{
    // Acquire pairs with the release store below, so a thread that sees the pointer also sees the
    // table stored before it.
    TxtErrCode* inst = s_instance.load(std::memory_order_acquire);
    if (inst)
        return inst;
    std::lock_guard<std::mutex> lock(s_buildMutex);
    // Checks again under the lock because another thread may have created the instance while this
    // one waited; relaxed order is enough since the mutex already orders this load.
    inst = s_instance.load(std::memory_order_relaxed);
    if (!inst) {
        inst = new TxtErrCode;
        // When a QCoreApplication exists, the object is moved to the application's thread, so its
        // thread affinity does not depend on which thread asked first. Without an application
        // object, it stays on the calling thread.
        if (QCoreApplication* app = QCoreApplication::instance())
            inst->moveToThread(app->thread());
        // The table is stored before the instance is published, so no caller can ever obtain an
        // instance whose m_table is still null.
        std::atomic_store(&inst->m_table, BuildTable());
        // Publication point: from here on the fast path above returns this pointer without
        // locking.
        s_instance.store(inst, std::memory_order_release);
    }
    return inst;
}

// Forwards to Rebuild, so it also creates the instance when none exists yet.
void TxtErrCode::DelInstance()
{
    Rebuild();
}

// Replaces only the table pointer; the TxtErrCode object and its address stay the same. When no
// instance exists yet, it goes through GetInstance, which builds the first table itself, so the
// table is not built twice.
void TxtErrCode::Rebuild()
{
    TxtErrCode* inst = s_instance.load(std::memory_order_acquire);
    if (!inst) {
        GetInstance(); // builds in the language now installed
        return;
    }
    // Readers keep the table they loaded until they let go of it.
    std::atomic_store(&inst->m_table, BuildTable());
}

// Translates each entry with QCoreApplication::translate at call time, so the map reflects
// whichever translators are installed at that moment. QMap::insert keeps the last text if a code
// appeared twice. The map is handed out as const, so a published table cannot be modified.
std::shared_ptr<const TxtErrCode::Table> TxtErrCode::BuildTable()
{
    auto table = std::make_shared<Table>();
    for (const CodeText& e : kCodeTexts)
        table->insert(e.code, QCoreApplication::translate("TxtErrCode", e.text));
    return table;
}

// The atomic load gives the caller its own reference, so the table stays alive even if Rebuild
// replaces m_table right afterwards.
std::shared_ptr<const TxtErrCode::Table> TxtErrCode::CurrentTable() const
{
    return std::atomic_load(&m_table);
}

// Takes one snapshot and does the lookup in it, so a concurrent Rebuild cannot mix old and new
// languages within a single call.
QString TxtErrCode::GetText(int code) const
{
    const std::shared_ptr<const Table> table = CurrentTable();
    // constFind avoids inserting a default entry and works on the const table.
    const auto it = table->constFind(code);
    if (it != table->constEnd())
        return it.value();
    // A code not in the table, for example 42, gives the translated form of "Unknown error(42).";
    // this text comes from tr() at call time, not from the table.
    return tr("Unknown error(%1).").arg(code);
}

namespace {
// True when the first word holds a second capital (an initialism such as "I/O").
bool startsWithInitialism(const QString& text)
{
    // The first word is everything before the first whitespace character; text without whitespace
    // counts as one word.
    int end = 0;
    while (end < text.size() && !text.at(end).isSpace())
        ++end;
    // Converted to UCS-4 so that a capital outside the BMP counts as one letter. Index 0 is
    // skipped because a capital first letter alone is an ordinary sentence start. "I/O" has 'O' at
    // index 2 and qualifies; "Failed." has no second capital and does not.
    const QVector<uint> word = text.left(end).toUcs4();
    for (int i = 1; i < word.size(); ++i)
        if (QChar::category(word.at(i)) == QChar::Letter_Uppercase)
            return true;
    return false;
}
} // namespace

// Turns a one-sentence message into a fragment for a longer sentence by lowering the first letter
// and dropping a trailing full stop. For example, "Failed." becomes "failed", and "SDK not
// initialized." becomes "SDK not initialized" because its first word holds a second capital.
QString TxtErrCode::GetEmbeddedText(int code) const
{
    QString text = GetText(code);
    const QChar ideoStop(0x3002);
    const int dots = text.count(QLatin1Char('.'));
    const int ideoStops = text.count(ideoStop);
    // More than one full stop of either kind counts as several sentences, and such text is
    // returned unchanged. An example is the MJPEG storage message, which has two dots.
    bool several = dots > 1 || ideoStops > 1;
    // Three full stops that form one ellipsis are one sentence.
    if (several && text.contains(QLatin1String("...")) && dots == 3)
        several = false;
    // Empty text is returned as it is, which also keeps text.at(0) below from reading past the
    // end.
    if (several || text.isEmpty())
        return text;

    const QChar first = text.at(0);
    if (startsWithInitialism(text)) {
        // "I/O failed", "SDK not initialized": an initialism keeps its capitals.
    } else if (first >= QLatin1Char('A') && first <= QLatin1Char('Z')) {
        // Plain ASCII capital: lowered in place without changing the length.
        text[0] = first.toLower();
    } else if (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate()) {
        // A letter outside the BMP is stored as a surrogate pair, so the two units are combined
        // before its category and lower case are checked.
        const uint ucs = QChar::surrogateToUcs4(first, text.at(1));
        if (QChar::category(ucs) == QChar::Letter_Uppercase) {
            const uint lower = QChar::toLower(ucs);
            // The lower-case form may lie inside or outside the BMP. Inside it needs a single
            // unit, so the pair is replaced by one QChar and the string gets one unit shorter.
            if (QChar::requiresSurrogates(lower)) {
                text[0] = QChar(QChar::highSurrogate(lower));
                text[1] = QChar(QChar::lowSurrogate(lower));
            } else {
                text.replace(0, 2, QChar(lower));
            }
        }
    } else if (first.unicode() >= 0x80 && first.category() == QChar::Letter_Uppercase) {
        // Any other BMP capital above ASCII, as can appear in a translation, is lowered the same
        // way.
        text[0] = first.toLower();
    }

    // A final full stop or ideoStop is removed, but an ellipsis is kept. "Connecting..." passes
    // the sentence test through the ellipsis rule, is lowered to "connecting...", and keeps its
    // three dots here.
    if (!text.endsWith(QLatin1String("...")) && (text.endsWith(QLatin1Char('.')) || text.endsWith(ideoStop)))
        text.chop(1);
    return text;
}

// Counts each entry whose result is 0 as succeeded and any other value as failed.
QString TxtErrCode::GetBatchResultText(const std::list<CBatchTaskResult>& results) const
{
    int succeeded = 0;
    int failed = 0;
    for (const CBatchTaskResult& r : results) {
        if (r.result == 0)
            ++succeeded;
        else
            ++failed;
    }
    // Returns an empty string when nothing failed, including for an empty list, so the caller gets
    // no summary text.
    if (failed == 0)
        return QString();
    // For results 0, 5 and 0, this gives "Result: 2 succeeded, 1 failed." in the installed
    // language.
    return tr("Result: %1 succeeded, %2 failed.").arg(succeeded).arg(failed);
}
