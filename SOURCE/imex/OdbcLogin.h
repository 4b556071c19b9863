// The login to an ODBC data source as all ODBC configurations of a run
// share it: the table list of the last login, its data source name and
// its connection string, and the connection dialog that lets the user
// choose a data source and give user name and password.
#pragma once

#include "platform/kit/StringList.h"

#include <string>
#include <string_view>
#include <vector>

// The tables of the data source of the last login; null before the first
// one. Table dialogs opened before any login show "<empty>".
extern SLIST gODBCtableList;

// The last successful login: the data source name and the connection
// string with the login, kept in memory only (never stored, shown or
// traced).
struct ODBCLastLogin {
    std::string DataSource;
    std::string ConnectString;
};
extern ODBCLastLogin gODBCLastLogin;

inline constexpr int ODBC_CONNECT_DLG = 9137;
// Where an ODBC configuration's list record keeps the connection string's
// "DBQ=" part and the data source of its login, each 128 bytes.
inline constexpr int IMEXNET_ODBC_CONNECT_AT = 2958;
inline constexpr int IMEXNET_ODBC_DSN_AT = 3214;
inline constexpr size_t IMEXNET_ODBC_LOGIN_SIZE = 128;

// What the connection dialog asks: the data source, the database file the
// data source opens (for one that names none), user name and password.
struct ODBCConnectInput {
    std::string DataSource;
    std::string Database;
    std::string User;
    std::string Password;
};

// A value as a connection string holds it: in braces, with each '}'
// doubled, when it holds a character that would end, split or shorten the
// entry (';', '{', '}', '=', blanks at its ends).
std::string OdbcConnectValue(std::string_view Value);
// "DSN=...;DATABASE=...;UID=...;PWD=...;", the database, user and password
// only when given.
std::string MakeOdbcConnectString(const ODBCConnectInput& Input);

// The connection dialog: lists the data sources of the driver manager and
// asks the database file, user name and password; on OK the connection
// string (MakeOdbcConnectString) into ConnectString. A data source that
// names no database of its own asks for the file once: the first OK with
// an empty file field moves the focus there. 1 OK, 0 cancelled, -1 when
// the dialog cannot be made.
int RunOdbcConnectDlog(std::string& ConnectString);

// Drops the table list (after a failed login).
void DropODBCTableList();
// The table list made for a table dialog before any login: "<empty>".
SLIST ODBCTableListForDialog();
// The lines of that list.
std::vector<std::string> ODBCTableNames();
// Whether a login took place in this run: only then is there a data
// source to ask.
bool ODBCLoggedIn();
