#pragma once
// Result codes the library itself returns (texts live in the client's result-code table).
enum SvcResult
{
    SVC_OK = 0,
    SVC_ERR_FAILED = 1,
    SVC_ERR_INVALID_PARAM = 2,
    SVC_ERR_SYSTEM = 3,
    SVC_ERR_NOT_SUPPORTED = 4,
    SVC_ERR_IO = 6,
    SVC_ERR_NAME_EXISTS = 7,
    SVC_ERR_NOT_FOUND = 8,
    SVC_ERR_TIMEOUT = 9,
    SVC_ERR_BUSY = 11,
    SVC_ERR_RANGE = 14,
    SVC_ERR_DB_CONNECT = 1000, // the store cannot be opened
    SVC_ERR_DB_OPERATE = 1001, // a statement on the store failed
    SVC_ERR_NO_PERMISSION = 2026,
    SVC_ERR_NOT_LOGGED_IN = 2001,
    SVC_ERR_DISK_FULL = 2078,       // no space left where a file is written
    SVC_ERR_MAIL_SERVER = 2040,     // no usable SMTP server
    SVC_ERR_MAIL_AUTH = 2041,       // authentication on without user name or password
    SVC_ERR_MAIL_RECIPIENT = 2042,  // a recipient that is no mail address
    SVC_ERR_CONFIG_FILE = 5034,     // a configuration archive that cannot be taken
    SVC_ERR_ROUTE_NOT_FOUND = 5040  // no patrol route of that number
};
