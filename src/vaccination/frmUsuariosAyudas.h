#pragma once
// Small helpers shared by the files of the vaccination window's person record.
#include "Mensajes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QString>
#include <optional>

namespace Ui {
class frmUsuarios;
}

namespace vk {

struct PacienteActual;

namespace usuarios {

// The rights process of the person record.
inline const QString kProcUsuario = QStringLiteral("01010100000000");

inline void critico(const QString& texto, const QString& titulo = QString())
{
    MsgBox(texto, Icono::Critico, Botones::Aceptar, titulo);
}

inline bool pregunta(const QString& texto, const QString& titulo = QString())
{
    return MsgBox(texto, Icono::Ninguno, Botones::SiNo, titulo) == Respuesta::Si;
}

inline QString dosDigitos(const QString& s)
{
    return s.size() == 1 ? QStringLiteral("0") + s : s;
}

inline QString textoUnidad(const QString& unidad)
{
    return unidad == QLatin1String("1")   ? QStringLiteral("Año(s)")
           : unidad == QLatin1String("2") ? QStringLiteral("Mes(es)")
                                          : QStringLiteral("Día(s)");
}

inline QString unidadDeTexto(const QString& texto)
{
    if (texto == QStringLiteral("Año(s)"))
        return QStringLiteral("1");
    if (texto == QLatin1String("Mes(es)"))
        return QStringLiteral("2");
    if (texto == QStringLiteral("Día(s)"))
        return QStringLiteral("3");
    return QString();
}

// A box's text is laid out again at every setText, even to the text it holds.
inline void ponerTexto(QLineEdit* caja, const QString& texto)
{
    if (caja->text() != texto)
        caja->setText(texto);
}

// Chooses the entry showing `nombre`; false when the list has none.
inline bool mostrarNombre(QComboBox* lista, const QString& nombre)
{
    const int i = lista->findText(nombre);
    if (i < 0)
        return false;
    // An entry already chosen and shown as it is named is left alone: choosing it again
    // changes nothing but still measures the list's line edit again.
    if (lista->currentIndex() != i || lista->currentText() != nombre)
        lista->setCurrentIndex(i);
    return true;
}

inline void vaciarLista(QComboBox* lista)
{
    const QSignalBlocker b(lista);
    lista->clear();
    lista->setCurrentIndex(-1);
    if (lista->isEditable())
        lista->setEditText(QString());
}

// A box's whole number; nothing for an empty box or a text that is none (a lone "-").
inline std::optional<int> numeroCaja(const QLineEdit* caja)
{
    bool ok = false;
    const int n = caja->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The person's age group and the "Esquema adecuado para la edad" options
// (FichaPersonaNacimiento.cpp).
void evaluarEsquemaAdecuado(Ui::frmUsuarios& ui, PacienteActual& p, int edad, const QString& unidad,
                            const QString& sexo, const QString& embarazo, const QString& numDoc);

}  // namespace usuarios

}  // namespace vk
