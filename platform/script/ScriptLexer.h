#pragma once

#include "ScriptValue.h"

#include <QString>

#include <vector>

namespace script {

enum class Tok : quint8
{
    End,
    Identifier,
    Integer,
    Real,
    String, // a quoted text or #13-style character codes, already joined
    // Symbols
    Plus,
    Minus,
    Star,
    Slash,
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    Assign,
    LParen,
    RParen,
    LBracket,
    RBracket,
    Comma,
    Semicolon,
    Colon,
    Dot,
    DotDot,
    Caret,
    At,
    // Keywords
    KwAnd,
    KwArray,
    KwBegin,
    KwCase,
    KwConst,
    KwDiv,
    KwDo,
    KwDownto,
    KwElse,
    KwEnd,
    KwExcept,
    KwFinally,
    KwFor,
    KwFunction,
    KwIf,
    KwIn,
    KwMod,
    KwNil,
    KwNot,
    KwOf,
    KwOr,
    KwProcedure,
    KwProgram,
    KwRaise,
    KwRepeat,
    KwShl,
    KwShr,
    KwThen,
    KwTo,
    KwTry,
    KwUntil,
    KwVar,
    KwWhile,
    KwXor,
    // Reserved words of constructs the language leaves out: refused with their name.
    KwUnsupported,
};

struct Token
{
    Tok kind = Tok::End;
    SourcePos pos;
    QString text; // identifiers as written, string contents, number texts
    qint64 integer = 0;
    double real = 0;
};

// Raised by the lexer and the compiler; the compiler turns it into its message.
struct CompileError
{
    SourcePos pos;
    QString message;
};

// Splits a script into tokens: names without regard to case, "//", "{ }" and "(* *)"
// comments, texts in single quotes with doubled quotes, "#13#10" character codes, decimal and
// "$" hexadecimal numbers. Raises CompileError on text it cannot read.
std::vector<Token> tokenize(const QString& source);

// How a token is written, for messages ("'begin'", "end of file").
QString tokenName(Tok kind);

} // namespace script
