#include "Respaldo.h"

#include "Codificacion.h"
#include "Dialogos.h"
#include "ErrorActual.h"
#include "Rutas.h"

#include <QSaveFile>

namespace vk {

QString ElegirArchivoRespaldo(QWidget* padre, const QString& descripcion)
{
    return servicioDialogos().guardarArchivo(padre,
                                             QStringLiteral("Escriba un nombre de archivo para respaldar ") + descripcion,
                                             unirRuta(carpetaDatos(), descripcion),
                                             QStringLiteral("Archivos de texto(*.txt)"));
}

bool EscribirRespaldo(const QString& ruta, const Filas& filas)
{
    QByteArray datos;
    for (const Fila& f : filas) {
        QString linea;
        for (int i = 0; i < f.columnas(); ++i) {
            const QVariant v = f.valor(i);
            if (!v.isNull() && v.isValid()) {
                if (v.typeId() == QMetaType::Bool)
                    linea += v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
                else
                    linea += v.toString();
            }
            linea += QLatin1Char(',');
        }
        datos += aWindows1252(linea) + QByteArrayLiteral("\r\n");
    }
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly) || archivo.write(datos) != datos.size() || !archivo.commit()) {
        Err().fijar(ClaseError::Otro, archivo.errorString());
        return false;
    }
    return true;
}

}  // namespace vk
