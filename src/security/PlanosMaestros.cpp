#include "PlanosMaestros.h"

#include "AvisosModulo.h"
#include "Codificacion.h"
#include "Conexion.h"
#include "ErrorActual.h"
#include "EscritorArchivo.h"
#include "Esquema.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Rutas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

namespace vk {

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

// A value of the file as the database takes it; false when the text does not fit
// the column's type.
bool valorDeTexto(const Columna& c, const QString& texto, QVariant& valor)
{
    if (texto.isEmpty() || texto == QLatin1String(" ")) {
        valor = QVariant();
        return true;
    }
    bool ok = true;
    switch (c.tipo) {
    case TipoColumna::Logico: {
        const QString t = texto.trimmed().toLower();
        if (t == QLatin1String("1") || t == QLatin1String("-1") || t == QLatin1String("true") ||
            t == QLatin1String("verdadero"))
            valor = true;
        else if (t == QLatin1String("0") || t == QLatin1String("false") || t == QLatin1String("falso"))
            valor = false;
        else
            ok = false;
        break;
    }
    case TipoColumna::Entero:
    case TipoColumna::Largo:
    case TipoColumna::Autonumerico:
        valor = texto.trimmed().toLongLong(&ok);
        break;
    case TipoColumna::Real:
    case TipoColumna::Moneda:
        valor = texto.trimmed().toDouble(&ok);
        break;
    case TipoColumna::Texto:
    case TipoColumna::Memo:
        valor = texto;
        break;
    }
    return ok;
}

// A file is Windows-1252 text; one written as UTF-8 is read as such.
QString decodificarArchivo(const QByteArray& bytes)
{
    bool ascii = true;
    for (char b : bytes)
        if (uchar(b) >= 0x80) {
            ascii = false;
            break;
        }
    if (!ascii) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString texto = utf8.decode(bytes);
        if (!utf8.hasError())
            return texto;
    }
    return desdeWindows1252(bytes);
}

QString textoParaPlano(const Columna* c, const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QStringLiteral(" ");
    if (c && c->tipo == TipoColumna::Logico) {
        const QString t = v.toString().trimmed().toLower();
        const bool verdad = v.typeId() == QMetaType::Bool ? v.toBool()
                                                          : (t == QLatin1String("1") || t == QLatin1String("-1") ||
                                                             t == QLatin1String("true"));
        return verdad ? QStringLiteral("1") : QStringLiteral("0");
    }
    const QString t = v.toString();
    return t.isEmpty() ? QStringLiteral(" ") : t;
}

}  // namespace

QString carpetaPlanos()
{
    return unirRuta(carpetaDatos(), QStringLiteral("Update/Planos"));
}

QString rutaPlano(const QString& archivo)
{
    return unirRuta(carpetaPlanos(), archivo);
}

const QList<PlanoMaestro>& planosMaestros()
{
    static const QList<PlanoMaestro> lista{
        {s("tblProcesos"), s("Procesos_Kev273.txt")},
        {s("tblProcesosXPerfil"), s("ProcesosXPerfil_Kev273.txt")},
        {s("tblVacunas"), s("Vacunas_273.txt")},
        {s("tblBiologicos"), s("Biologicos_273.txt")},
        {s("tblInsumos"), s("Jeringas_273.txt")},
        {s("tblLaboratorios"), s("Laboratorios_273.txt")},
        {s("tblDiagnosticos"), s("Diagnosticos_273.txt")},
        {s("tblProcedimientos"), s("Procedimientos_273.txt")},
        {s("tblDiagnosticosXProcedim"), s("DiagnosticosXProcedimientos_273.txt")},
        {s("tblEtnias"), s("Etnias_273.txt")},
        {s("tblGruposPoblacionales"), s("GruposPoblacionales_273.txt")},
        {s("tblEsquemasVac"), s("EsquemasVac_273.txt")},
        {s("tblEsquemasTer"), s("EsquemasTer_273.txt")},
        {s("tblGruposEdadXVac"), s("GruposEdadXVac_273.txt")},
        {s("tblJeringasXBiol"), s("JeringasXBiol_273.txt")},
        {s("tblVacunaXBiol"), s("VacunasXBiol_273.txt")},
        {s("tblVacXVac"), s("VacXVac_273.txt")},
        {s("tblTiposMovto"), s("TiposMovto_273.txt")},
        {s("tblMpios"), s("Mpios_273.txt")},
    };
    return lista;
}

bool CargarPlanoEnTabla(const QString& tabla, const QString& ruta, ResumenCarga* resumen, Conexion* conexion)
{
    Conexion& c = conexion ? *conexion : gConexion;
    ResumenCarga r;
    const Tabla* t = buscarTabla(tabla);
    if (!t) {
        Err().fijar(ClaseError::TablaInexistente, QStringLiteral("La tabla %1 no existe").arg(tabla));
        return false;
    }
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        Err().fijar(ClaseError::Otro, archivo.errorString(), 53);
        return false;
    }
    const QString contenido = decodificarArchivo(archivo.readAll());
    archivo.close();

    const QList<Columna>& columnas = t->columnas();
    const int n = int(columnas.size());
    QStringList nombres;
    for (const Columna& col : columnas)
        nombres.append(col.nombre);

    // Replace by key: update the row of the same key, insert when there is none.
    // (A delete would be refused for a process that rights rows refer to.)
    const QStringList clave = t->clavePrimaria();
    QList<int> posClave, posResto;
    for (int i = 0; i < n; ++i) {
        if (clave.contains(columnas[i].nombre, Qt::CaseInsensitive))
            posClave.append(i);
        else
            posResto.append(i);
    }
    QString sqlActualizar;
    if (!posClave.isEmpty() && !posResto.isEmpty()) {
        QStringList asignaciones, condiciones;
        for (int i : posResto)
            asignaciones.append(columnas[i].nombre + QStringLiteral(" = ?"));
        for (int i : posClave)
            condiciones.append(columnas[i].nombre + QStringLiteral(" = ?"));
        sqlActualizar = QStringLiteral("UPDATE ") + t->nombre() + QStringLiteral(" SET ") +
                        asignaciones.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") +
                        condiciones.join(QStringLiteral(" AND "));
    }
    QString sqlExiste;
    if (!posClave.isEmpty() && posResto.isEmpty()) {
        QStringList condiciones;
        for (int i : posClave)
            condiciones.append(columnas[i].nombre + QStringLiteral(" = ?"));
        sqlExiste = QStringLiteral("SELECT 1 FROM ") + t->nombre() + QStringLiteral(" WHERE ") +
                    condiciones.join(QStringLiteral(" AND "));
    }
    const QString sqlInsertar = QStringLiteral("INSERT INTO ") + t->nombre() + QStringLiteral(" (") +
                                nombres.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                                QStringList(n, QStringLiteral("?")).join(QStringLiteral(", ")) +
                                QLatin1Char(')');

    Transaccion tx(c);
    if (!tx.iniciada())
        return false;
    const QStringList lineas = contenido.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString& linea : lineas) {
        if (linea.isEmpty() || linea == QLatin1String(","))
            continue;
        const QStringList piezas = linea.split(QLatin1Char(','));
        if (piezas.size() < n) {
            ++r.omitidas;
            continue;
        }
        QVariantList valores;
        bool bien = true;
        for (int i = 0; i < n && bien; ++i) {
            QVariant v;
            bien = valorDeTexto(columnas[i], Decodificar(piezas[i]), v);
            valores.append(v);
        }
        if (!bien) {
            ++r.omitidas;
            continue;
        }
        Transaccion linea_tx(c);
        if (!linea_tx.iniciada())
            return false;
        bool hecho = false;
        qint64 afectadas = 0;
        if (!sqlActualizar.isEmpty()) {
            QVariantList v;
            for (int i : posResto)
                v.append(valores[i]);
            for (int i : posClave)
                v.append(valores[i]);
            hecho = c.ejecutar(sqlActualizar, v, &afectadas) && afectadas > 0;
        } else if (!sqlExiste.isEmpty()) {
            QVariantList v;
            for (int i : posClave)
                v.append(valores[i]);
            bool ok = true;
            hecho = c.primeraFila(sqlExiste, v, &ok).has_value() && ok;
        }
        if (!hecho && !Err().hay())
            hecho = c.ejecutar(sqlInsertar, valores);
        if (hecho && linea_tx.confirmar()) {
            ++r.cargadas;
        } else {
            // The database refused this row (a reference, a length): skip the line.
            linea_tx.revertir();
            Err().limpiar();
            ++r.omitidas;
        }
    }
    if (!tx.confirmar())
        return false;
    if (resumen)
        *resumen = r;
    return true;
}

ResultadoPlanos CargarPlanosProcesos(AvisosModulo& avisos)
{
    if (!QFileInfo(carpetaPlanos()).isDir()) {
        avisos.informar(QStringLiteral("Su Base de datos debe ser actualizada, pero no existe la Subcarpeta "
                                       "\\Update\\Planos \n"
                                       "dentro de la Carpeta principal de VAKELOR\n"
                                       "Solucione la situación y vuelva a ingresar a Vakelor."),
                        Icono::Critico);
        return ResultadoPlanos::SinCarpeta;
    }
    Transaccion tx;
    if (!tx.iniciada())
        return ResultadoPlanos::Fallo;
    for (int i = 0; i < 2; ++i) {
        const PlanoMaestro& p = planosMaestros().at(i);
        const QString ruta = rutaPlano(p.archivo);
        if (!QFileInfo::exists(ruta)) {
            avisos.informar(QStringLiteral("53 No se encontró el archivo ") + QDir::toNativeSeparators(ruta));
            continue;
        }
        ResumenCarga r;
        if (!CargarPlanoEnTabla(p.tabla, ruta, &r)) {
            if (Err().numero == 53) {
                avisos.informar(QStringLiteral("53 ") + Err().descripcion);
                Err().limpiar();
                continue;
            }
            tx.revertir();
            avisos.fallar(QStringLiteral("frmSplash(CargarPlanoEnTabla)"));
            return ResultadoPlanos::Fallo;
        }
        if (r.omitidas > 0)
            avisos.informar(QStringLiteral("No se cargaron %1 líneas del archivo %2")
                                .arg(r.omitidas)
                                .arg(QDir::toNativeSeparators(ruta)),
                            Icono::Exclamacion);
    }
    if (!tx.confirmar()) {
        avisos.fallar(QStringLiteral("frmSplash(CargarPlanoEnTabla)"));
        return ResultadoPlanos::Fallo;
    }
    return ResultadoPlanos::Cargados;
}

bool GenerarPlano_TablaMaestra(const QString& tabla, const QString& ruta, AvisosModulo& avisos)
{
    const Tabla* t = buscarTabla(tabla);
    bool ok = true;
    const Filas filas = gConexion.consultar(QStringLiteral("SELECT * FROM ") + (t ? t->nombre() : tabla), {}, &ok);
    if (!ok) {
        avisos.fallar(QStringLiteral("frmProcesos(GenerarPlano_TablaMaestra)"));
        return false;
    }
    if (filas.isEmpty())
        return true;  // a table without rows leaves any earlier file as it was

    QByteArray datos;
    int escritas = 0, omitidas = 0;
    for (const Fila& f : filas) {
        QString linea;
        bool bien = true;
        for (int i = 0; i < f.columnas(); ++i) {
            const Columna* col = t ? t->columna(f.nombreColumna(i)) : nullptr;
            const QString cifrado = Codificar(textoParaPlano(col, f.valor(i)));
            // The layout has no quoting: a value whose scrambled form would hold
            // the separator or a line end cannot be written.
            if (cifrado.contains(QLatin1Char(',')) || cifrado.contains(QLatin1Char('\r')) ||
                cifrado.contains(QLatin1Char('\n'))) {
                bien = false;
                break;
            }
            linea += cifrado + QLatin1Char(',');
        }
        if (!bien) {
            ++omitidas;
            continue;
        }
        datos += aWindows1252(linea) + QByteArrayLiteral("\r\n");
        ++escritas;
    }

    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QString razon;
    if (!EscribirArchivo(ruta, datos, &razon)) {
        Err().fijar(ClaseError::Otro, razon);
        avisos.fallar(QStringLiteral("frmProcesos(GenerarPlano_TablaMaestra)"));
        return false;
    }
    avisos.informar(QStringLiteral("Se exportaron %1 registros. \nen el archivo plano %2")
                        .arg(escritas)
                        .arg(QDir::toNativeSeparators(ruta)),
                    Icono::Informacion);
    if (omitidas > 0)
        avisos.informar(QStringLiteral("No se exportaron %1 registros de %2 porque tienen caracteres que el "
                                       "archivo plano no admite")
                            .arg(omitidas)
                            .arg(tabla),
                        Icono::Exclamacion);
    return true;
}

void ExportarTablasMaestras(AvisosModulo& avisos)
{
    for (const PlanoMaestro& p : planosMaestros())
        GenerarPlano_TablaMaestra(p.tabla, rutaPlano(p.archivo), avisos);
    avisos.informar(QStringLiteral("Generación de Archivos Planos de Tablas Maestras finalizado con exito"),
                    Icono::Informacion);
}

}  // namespace vk
