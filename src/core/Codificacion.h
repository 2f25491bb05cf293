#pragma once
// The text scrambler of the engine file, the process master files and scrambled
// exports, and the single-byte Windows-1252 character set it works over.
//
// The scrambler is not a protection: it only keeps a value from being read at a
// glance. System users' passwords are never scrambled (they are stored as hashes).
#include <QByteArray>
#include <QString>

namespace vk {

// Every code of the scrambled alphabet moves by this amount: up for codes below
// 128, down for the others. With 1, no letter, digit or blank (nor any other
// printable character except '!', '&' and '+') becomes a comma, a quote, CR or LF.
inline constexpr int kDesplazamientoCodificar = 1;

// Windows-1252 code of a character (0-255), or -1 when the character set has none.
// The five codes the set leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for
// the control characters of the same number, so every byte has a character.
int codigoWindows1252(QChar c);
QChar caracterWindows1252(int codigo);
// Text to bytes ('?' for characters outside the set) and back.
QByteArray aWindows1252(const QString& texto);
QString desdeWindows1252(const QByteArray& bytes);

// The first `n` UTF-16 units of a text, or one fewer when the n-th is the first
// half of a character beyond the basic plane: a text kept to a width never ends in
// half a character (which no engine stores as it was).
QString izquierdaEntera(const QString& texto, qsizetype n);

// Scrambles a text character by character; the length is kept and an empty text
// stays empty. Characters outside Windows-1252 pass unchanged.
QString Codificar(const QString& texto);
// The inverse of Codificar.
QString Decodificar(const QString& texto);
// True when the text survives Codificar, Windows-1252 storage and Decodificar,
// and its scrambled form holds no comma, quote, CR or LF (so it can be kept in
// a comma-separated or quoted file).
bool esCodificable(const QString& texto);

}  // namespace vk
