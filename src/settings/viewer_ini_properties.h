/*
 * Defines the Get and Set accessors of TVyn6ViewerIni out of class by pasting Get or Set onto
 * Name; each getter forwards to the typed Read helper and each setter to the matching Write
 * helper, with the same section and key. Key and Default go through QStringLiteral, so they must
 * be string literals and not variables. Section is passed on unchanged, so it must already be a
 * value the Read and Write helpers take. Each macro expands to two member definitions, so a
 * property may be expanded only once in the program.
 */
#pragma once
// Definitions of the plain settings properties of TVyn6ViewerIni: each macro
// defines the Get and Set accessor of one key (section, key, default text of
// the read). For the settings object's own source files only.

#define VIEWER_INI_INT(Name, Section, Key, Default)                                                \
    int TVyn6ViewerIni::Get##Name() const                                                          \
    {                                                                                              \
        return ReadInt(Section, QStringLiteral(Key), QStringLiteral(Default));                     \
    }                                                                                              \
    void TVyn6ViewerIni::Set##Name(int aValue)                                                     \
    {                                                                                              \
        WriteInt(Section, QStringLiteral(Key), aValue);                                            \
    }
// Unlike the int and bool forms, the float getter passes no default text to ReadFloat, so what an
// absent key yields is left to ReadFloat.
#define VIEWER_INI_FLOAT(Name, Section, Key)                                                       \
    double TVyn6ViewerIni::Get##Name() const                                                       \
    {                                                                                              \
        return ReadFloat(Section, QStringLiteral(Key));                                            \
    }                                                                                              \
    void TVyn6ViewerIni::Set##Name(double aValue)                                                  \
    {                                                                                              \
        WriteFloat(Section, QStringLiteral(Key), aValue);                                          \
    }
// The default is given as text, not as a bool, and reaches ReadBool as a QString; how that text
// becomes a bool is decided by ReadBool.
#define VIEWER_INI_BOOL(Name, Section, Key, Default)                                               \
    bool TVyn6ViewerIni::Get##Name() const                                                         \
    {                                                                                              \
        return ReadBool(Section, QStringLiteral(Key), QStringLiteral(Default));                    \
    }                                                                                              \
    void TVyn6ViewerIni::Set##Name(bool aValue)                                                    \
    {                                                                                              \
        WriteBool(Section, QStringLiteral(Key), aValue);                                           \
    }
// The text form takes no default either, and its setter takes the value by const reference because
// it is a QString.
#define VIEWER_INI_TEXT(Name, Section, Key)                                                        \
    QString TVyn6ViewerIni::Get##Name() const                                                      \
    {                                                                                              \
        return ReadText(Section, QStringLiteral(Key));                                             \
    }                                                                                              \
    void TVyn6ViewerIni::Set##Name(const QString& aValue)                                          \
    {                                                                                              \
        WriteText(Section, QStringLiteral(Key), aValue);                                           \
    }
