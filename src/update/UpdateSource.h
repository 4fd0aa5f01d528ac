#pragma once

#include <QString>

// Where the check fetches the version file and which authorities it trusts.
struct TUpdateSource
{
    QString Url;
    // A PEM file of trusted authorities; empty for the system's certificate store.
    QString CaFile;
};

// "https://" + the vendor's host (a build setting) + "/notavo/version.txt",
// checked against the system's certificate store.
TUpdateSource DefaultUpdateSource();
