// The person record without widgets: identification rules, pregnancy, the save with
// its identity change, and the stored ages and pregnancies.
#include "UsuarioVacunacion.h"

#include "Conexion.h"
#include "Dialecto.h"
#include "ErrorActual.h"
#include "Esquema.h"
#include "Fechas.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "ModUsrVacunacion.h"
#include "procedimientos/Procedimientos.h"
#include "Progreso.h"
#include "ServiciosDominio.h"

#include <QRegularExpression>
#include <QSet>

namespace vk::ModUsrVacunacion {

// ------------------------------------------------------------------ identification rules

namespace {

bool soloDigitos(const QString& s)
{
    if (s.isEmpty())
        return false;
    for (const QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool entre(int v, int a, int b)
{
    return v >= a && v <= b;
}

}  // namespace

int ReglaIdentificacionFallida(const QString& tipo, const QString& documento, int edad, const QString& unidad)
{
    const int n = int(documento.size());
    const bool digitos = soloDigitos(documento);
    const bool dias = unidad == QLatin1String("3");
    const bool meses = unidad == QLatin1String("2");
    const bool anos = unidad == QLatin1String("1");
    const auto es = [&tipo](const char* t) { return tipo == QLatin1String(t); };

    if (es("NU"))
        return 1;
    if (es("MS") && dias && edad < 30 && !entre(n, 4, 12))
        return 2;
    if (es("MS") && anos && edad <= 18 && n != 10)
        return 3;
    // A minor's civil register and a passport are checked over the whole span their
    // messages name, ages counted in months included.
    const bool menorRC = dias || meses || (anos && edad <= 19);
    if (es("RC") && !digitos && menorRC && !entre(n, 7, 11))
        return 4;
    if (es("RC") && digitos && menorRC && !(n == 8 || n == 10 || n == 11))
        return 5;
    if (es("CN") && dias && edad < 30 && !entre(n, 8, 11))
        return 6;
    const bool jovenTI = anos && entre(edad, 7, 19);
    if (es("TI") && jovenTI && !entre(n, 9, 11))
        return 7;
    if (es("TI") && digitos && jovenTI && !entre(n, 10, 11))
        return 8;
    if (es("CC") && anos && edad >= 18 && !(entre(n, 3, 8) || n == 10))
        return 9;
    if (es("CE") && anos && edad >= 18 && !entre(n, 3, 6))
        return 10;
    if (es("PA") && (dias || meses || (anos && edad <= 18)) && !entre(n, 6, 16))
        return 11;
    const bool adulto = es("AS") || es("CC") || es("CE");
    if (adulto && (dias || meses))
        return 12;
    if (adulto && anos && edad < 18)
        return 13;
    if ((es("TI") || es("CN") || es("RC") || es("MS")) && anos && edad >= 18)
        return 14;
    return 0;
}

QString MensajeReglaIdentificacion(int regla)
{
    switch (regla) {
    case 1:
        return QStringLiteral("Debe seleccionar otro tipo de identificación. \nEl NUMERO UNICO DE IDENTIFICACION, "
                              "ya no es válido (Res. 812/2007)");
    case 2:
        return QStringLiteral("Para el tipo de documento MENOR SIN IDENTIFICACION, y la edad de 0 a 29 Dias, la "
                              "longitud del documento debe estar entre 4 y 12 caracteres (Res. 812/2007)");
    case 3:
        return QStringLiteral("Para el tipo de documento MENOR SIN IDENTIFICACION, y la edad de 0 a 18 Años, la "
                              "longitud del documento debe ser de 10 caracteres (Res. 812/2007)");
    case 4:
        return QStringLiteral("Para el tipo de documento REGISTRO CIVIL, la edad de 0 Días a 19 Años y el dato "
                              "numeros y letras, la longitud del documento debe estar entre 7 y 11 dígitos (Res. "
                              "812/2007)");
    case 5:
        return QStringLiteral("Para el tipo de documento REGISTRO CIVIL, la edad de 0 Días a 19 Años,  el dato solo "
                              "numeros, la longitud del documento debe estar entre 8, 10, 11 dígitos (Res. 812/2007)");
    case 6:
        return QStringLiteral("Para el tipo de documento CERTIFICADO NACIDO VIVO, y la edad de 0 a 29 Dias, la "
                              "longitud del documento debe estar entre 8 y 11 caracteres (Res. 812/2007)");
    case 7:
        return QStringLiteral("Para el tipo de documento TARJETA IDENTIDAD, la edad de 7 a 19 Años, el dato numeros "
                              "y letras, la longitud del documento debe estar entre 9 y 11 dígitos (Res. 812/2007)");
    case 8:
        return QStringLiteral("Para el tipo de documento TARJETA IDENTIDAD, la edad de 7 a 19 Años, el dato solo "
                              "numeros, la longitud del documento debe estar entre 10 y 11 dígitos (Res. 812/2007)");
    case 9:
        return QStringLiteral("Para el tipo de documento CEDULA CIUDADANIA, la edad mayor o igual a 18 Años, la "
                              "longitud del documento debe estar entre 3 a 8, o 10 dígitos (Res. 812/2007)");
    case 10:
        return QStringLiteral("Para el tipo de documento CEDULA EXTRANJERIA, la edad mayor o igual a 18 Años, la "
                              "longitud del documento debe estar entre 3 y 6 dígitos (Res. 812/2007)");
    case 11:
        return QStringLiteral("Para el tipo de documento PASAPORTE, la edad de 0 Días a 18 Años, la longitud del "
                              "documento debe estar entre 3 y 6 dígitos (Res. 812/2007)");
    case 12:
    case 13:
        return QStringLiteral("Para este usuario menor de edad, debe seleccionar otro tipo de identificación.");
    case 14:
        return QStringLiteral("Para este usuario mayor de edad, debe seleccionar otro tipo de identificación.");
    default:
        return QString();
    }
}

bool ReglaDeTipo(int regla)
{
    return regla == 1 || regla >= 12;
}

// ------------------------------------------------------------------ pregnancy

int MesesCalendario(const QDate& fum, const QDate& hoy)
{
    return (hoy.year() - fum.year()) * 12 + (hoy.month() - fum.month());
}

int TrimestreEmbarazo(int meses)
{
    return meses <= 3 ? 1 : meses <= 6 ? 2 : 3;
}

QDate FumDesdeMeses(int meses, const QDate& hoy)
{
    int mes = hoy.month() - meses;
    int ano = hoy.year();
    while (mes <= 0) {
        mes += 12;
        --ano;
    }
    const int ultimo = QDate(ano, mes, 1).daysInMonth();
    return QDate(ano, mes, qMin(hoy.day(), ultimo));
}

bool PuedeEstarEmbarazada(bool femenino, int edad, const QString& unidad)
{
    return femenino && unidad == QLatin1String("1") && edad >= 10 && edad <= 49;
}

std::optional<int> EstadoEmbarazo(const QDate& fum, const QDate& hoy)
{
    const int n = MesesCalendario(fum, hoy);
    if (n <= 8)
        return n;
    if (n == 9 && hoy.day() <= fum.day())
        return 9;
    return std::nullopt;
}

// ------------------------------------------------------------------ stored ages and pregnancies

namespace {

// The person tables the batch updates accept (their names go into statement text).
const Tabla* tablaPersonas(const QString& tabla)
{
    if (tabla != QLatin1String("tblUsuarios") && tabla != QLatin1String("tblUsuarios_import"))
        return nullptr;
    return buscarTabla(tabla);
}

// The user-tag filter of a staging table. Starts with " AND "; empty without a tag.
QString filtroEtiqueta(const QString& t, const QString& etiqueta, QVariantList& valores)
{
    if (etiqueta.isEmpty())
        return QString();
    valores << etiqueta;
    return QStringLiteral(" AND ") + t + QStringLiteral(".strGUI = ?");
}

// A tag asked of a table without tags names no rows: refused, never ignored.
bool etiquetaAdmitida(const QString& tabla, const QString& etiqueta)
{
    return etiqueta.isEmpty() || tabla == QLatin1String("tblUsuarios_import");
}

bool tablaDesconocida(const QString& tabla, const QString& ubicacion)
{
    Err().fijar(ClaseError::TablaInexistente, QStringLiteral("%1 no es una tabla de personas").arg(tabla));
    Mostrar_Error(ubicacion);
    return false;
}

// The change of a pregnancy as assignments with their values.
QString cambioEmbarazo(const std::optional<int>& estado, QVariantList& valores)
{
    if (estado) {
        valores << *estado;
        return QStringLiteral(" SET intMesesEmb = ?");
    }
    return QStringLiteral(" SET intMesesEmb = 0, dtmFUM = '', logEmbarazada = ") + Dialecto::de().falso();
}

}  // namespace

QString FiltroLugar(const QString& t, const QString& pais, const QString& depto, const QString& mpio,
                    QVariantList& valores)
{
    QString f;
    if (pais.isEmpty())
        return f;
    f += QStringLiteral(" AND ") + t + QStringLiteral(".strCodPais = ?");
    valores << pais;
    if (depto.isEmpty())
        return f;
    f += QStringLiteral(" AND ") + t + QStringLiteral(".strCodDepto = ?");
    valores << depto;
    if (mpio.isEmpty())
        return f;
    f += QStringLiteral(" AND ") + t + QStringLiteral(".strCodMpio = ?");
    valores << mpio;
    return f;
}

bool ActualizarEdadUsr(const QString& numDoc, const QString& codTipoId, int edad, const QString& unidad)
{
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblUsuarios SET intValorEdad = ?, strUnidadMediEdad = ?"
                                           " WHERE strNumDoc = ? AND strCodTipoId = ?"),
                            {edad, unidad, numDoc, codTipoId})) {
        Mostrar_Error(QStringLiteral("ModUsrVacunacion(ActualizarEdadUsr)"));
        return false;
    }
    return true;
}

bool ActualizarEmbarazoUsr(const QString& numDoc, const QString& codTipoId, const QString& fum, const QDate& hoy)
{
    const QString ubicacion = QStringLiteral("ModUsrVacunacion(ActualizarEmbarazoUsr)");
    // A date with no digits at all ("", "//", "////" as lists show an empty one) is no date.
    if (!fum.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return true;
    const QDate fecha = leerFecha(fum);
    if (!fecha.isValid()) {
        Err().fijar(ClaseError::Otro, QStringLiteral("La fecha «%1» no es una fecha válida").arg(fum));
        Mostrar_Error(ubicacion);
        return false;
    }
    QVariantList valores;
    const QString cambio = cambioEmbarazo(EstadoEmbarazo(fecha, hoy), valores);
    valores << numDoc << codTipoId;
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblUsuarios") + cambio +
                                QStringLiteral(" WHERE strNumDoc = ? AND strCodTipoId = ?"),
                            valores)) {
        Mostrar_Error(ubicacion);
        return false;
    }
    return true;
}

bool ActualizarEdades(const Avance& avance, const QString& tabla, const QString& pais, const QString& depto,
                      const QString& mpio, const QDate& hoy, const QString& etiqueta, QString* aviso)
{
    const QString ubicacion = QStringLiteral("ModUsrVacunacion(ActualizarEdades)");
    const Tabla* t = tablaPersonas(tabla);
    if (!t || !etiquetaAdmitida(tabla, etiqueta))
        return tablaDesconocida(tabla, ubicacion);
    const QString T = t->nombre();
    Progreso progreso(avance);
    Transaccion tx;
    const auto fallo = [&] {
        tx.revertir();
        Mostrar_Error(ubicacion);
        return false;
    };
    // Gathering the birth dates has no count of its own; their ages do.
    progreso.sinCuenta();
    if (!tx.iniciada() || !gConexion.ejecutar(QStringLiteral("DELETE FROM tbl_Edades")))
        return fallo();
    QVariantList valores;
    const QString lugar = FiltroLugar(T, pais, depto, mpio, valores) + filtroEtiqueta(T, etiqueta, valores);
    bool ok = true;
    const Filas fechas = gConexion.consultar(QStringLiteral("SELECT ") + T + QStringLiteral(".dtmFecNac FROM ") + T +
                                                 QStringLiteral(" WHERE 1 = 1") + lugar + QStringLiteral(" GROUP BY ") +
                                                 T + QStringLiteral(".dtmFecNac"),
                                             valores, &ok);
    if (!ok)
        return fallo();
    if (!fechas.isEmpty())
        progreso.iniciar(int(fechas.size()));
    int cuenta = 0;
    for (const Fila& f : fechas) {
        progreso.fijar(++cuenta);
        if (f.esNulo(u"dtmFecNac"))
            continue;
        const QString guardada = f.texto(u"dtmFecNac");
        if (guardada.size() != 10)
            continue;
        // The age comes from a copy: the stored text is the key of the update.
        QString copia = guardada;
        QDate nacimiento = leerFecha(copia);
        if (!nacimiento.isValid() && CorregirDiaImposible(copia))
            nacimiento = leerFecha(copia);
        if (!nacimiento.isValid() || nacimiento > hoy)
            continue;
        const std::optional<Edad> edad = EdadEntre(nacimiento, hoy);
        if (!edad || edad->valor < 1)
            continue;
        if (!gConexion.ejecutar(QStringLiteral("INSERT INTO tbl_Edades (FECHA_NAC, EDAD, UNI_EDAD) VALUES (?, ?, ?)"),
                                {guardada, edad->valor, edad->unidad}))
            return fallo();
    }
    // Every person of the table with one of these birth dates gets its age, wherever
    // the person lives (of the tag's rows only, when one is given). One statement
    // over the whole table, most of the run on a large registry: the bar moves
    // without a count rather than standing full.
    progreso.sinCuenta();
    QVariantList deEtiqueta;
    const QString soloEtiqueta = filtroEtiqueta(T, etiqueta, deEtiqueta);
    if (!gConexion.ejecutar(Dialecto::de().actualizarConJoin(
                                T, QStringLiteral("intValorEdad = e.EDAD, strUnidadMediEdad = e.UNI_EDAD"),
                                QStringLiteral("tbl_Edades e"), T + QStringLiteral(".dtmFecNac = e.FECHA_NAC") + soloEtiqueta),
                            deEtiqueta))
        return fallo();
    if (!gConexion.ejecutar(QStringLiteral("DELETE FROM tbl_Edades")) || !tx.confirmar())
        return fallo();
    if (!fechas.isEmpty())
        progreso.terminar();
    if (aviso)
        *aviso = QStringLiteral("Actualización de edades exitosa");
    return true;
}

bool ActualizarEmbarazos(const Avance& avance, const QString& tabla, const QString& pais, const QString& depto,
                         const QString& mpio, const QDate& hoy, const QString& etiqueta)
{
    const QString ubicacion = QStringLiteral("ModUsrVacunacion(ActualizarEmbarazos)");
    const Tabla* t = tablaPersonas(tabla);
    if (!t || !etiquetaAdmitida(tabla, etiqueta))
        return tablaDesconocida(tabla, ubicacion);
    const QString T = t->nombre();
    const Dialecto d = Dialecto::de();
    Progreso progreso(avance);
    Transaccion tx;
    const auto fallo = [&] {
        tx.revertir();
        Mostrar_Error(ubicacion);
        return false;
    };
    if (!tx.iniciada())
        return fallo();
    QVariantList lugarValores;
    const QString lugar = FiltroLugar(T, pais, depto, mpio, lugarValores) + filtroEtiqueta(T, etiqueta, lugarValores);
    // The two updates over the whole place and the gathering of the dates have no
    // count; the dates do.
    progreso.sinCuenta();
    // A malformed date ends the pregnancy. A date of blanks is no date at all, not a
    // malformed one: the file writer writes an empty date as one blank, and a person
    // who is not pregnant comes back from the file as she left, with no months.
    if (!gConexion.ejecutar(QStringLiteral("UPDATE ") + T + QStringLiteral(" SET dtmFUM = '', logEmbarazada = ") +
                                d.falso() +
                                QStringLiteral(", intMesesEmb = 0 WHERE LENGTH(dtmFUM) < 10 AND "
                                               "LENGTH(TRIM(dtmFUM)) > 0") +
                                lugar,
                            lugarValores))
        return fallo();
    // No months and no date: not pregnant. A pregnancy with a date is judged by the
    // date alone (a first-month pregnancy has 0 months).
    if (!gConexion.ejecutar(QStringLiteral("UPDATE ") + T + QStringLiteral(" SET logEmbarazada = ") + d.falso() +
                                QStringLiteral(", dtmFUM = '' WHERE intMesesEmb = 0 AND (dtmFUM IS NULL OR "
                                               "TRIM(dtmFUM) = '' OR dtmFUM = '//')") +
                                lugar,
                            lugarValores))
        return fallo();
    bool ok = true;
    const Filas fechas = gConexion.consultar(QStringLiteral("SELECT dtmFUM FROM ") + T +
                                                 QStringLiteral(" WHERE logEmbarazada = ") + d.verdadero() + lugar +
                                                 QStringLiteral(" GROUP BY dtmFUM"),
                                             lugarValores, &ok);
    if (!ok)
        return fallo();
    if (!fechas.isEmpty())
        progreso.iniciar(int(fechas.size()));
    int cuenta = 0;
    for (const Fila& f : fechas) {
        progreso.fijar(++cuenta);
        const QString fum = f.texto(u"dtmFUM");
        const QDate fecha = leerFecha(fum);
        if (!fecha.isValid() && etiqueta.isEmpty()) {
            Err().fijar(ClaseError::Otro, QStringLiteral("La fecha «%1» no es una fecha válida").arg(fum));
            return fallo();
        }
        if (!fecha.isValid()) {
            // A run's staged persons (the import): a file's line is judged by itself, so a
            // missing or impossible date ends the pregnancy as a short one does above,
            // instead of failing the whole file. The empty date of a list ("//") arrives
            // here as NULL.
            QVariantList valores;
            QString cual = QStringLiteral(" WHERE dtmFUM IS NULL");
            if (!f.esNulo(u"dtmFUM")) {
                cual = QStringLiteral(" WHERE dtmFUM = ?");
                valores << fum;
            }
            valores << lugarValores;
            if (!gConexion.ejecutar(QStringLiteral("UPDATE ") + T + QStringLiteral(" SET intMesesEmb = 0, logEmbarazada = ") +
                                        d.falso() + QStringLiteral(", dtmFUM = ''") + cual + lugar +
                                        QStringLiteral(" AND logEmbarazada = ") + d.verdadero(),
                                    valores))
                return fallo();
            continue;
        }
        QVariantList valores;
        const QString cambio = cambioEmbarazo(EstadoEmbarazo(fecha, hoy), valores);
        valores << fum << lugarValores;
        // Only the pregnant persons of that date: a date left on a person no longer
        // pregnant changes nothing.
        if (!gConexion.ejecutar(QStringLiteral("UPDATE ") + T + cambio + QStringLiteral(" WHERE dtmFUM = ?") + lugar +
                                    QStringLiteral(" AND logEmbarazada = ") + d.verdadero(),
                                valores))
            return fallo();
    }
    if (!tx.confirmar())
        return fallo();
    if (!fechas.isEmpty())
        progreso.terminar();
    return true;
}

// ------------------------------------------------------------------ person save

namespace {

const QString kUbicacionGrabar = QStringLiteral("frmUsuarios(ActualizarDatosUsr)");

qint64 contar(const QString& sql, const QVariantList& valores, bool& ok)
{
    bool bien = true;
    const QVariant v = gConexion.escalar(sql, valores, &bien);
    ok = ok && bien;
    return v.toLongLong();
}

// The service-record user of the new identity: added, or rewritten when it exists.
bool copiarUsuarioRips(const DatosPersona& d, const QString& regimen)
{
    bool ok = true;
    const qint64 hay = contar(QStringLiteral("SELECT COUNT(1) FROM tblRips_Usuarios WHERE strCodTipoId = ? AND strNumDoc = ?"),
                              {d.CodTipoId, d.NumDoc}, ok);
    if (!ok)
        return false;
    const auto llamada = hay > 0 ? &sp_ModificarUsr_Rips : &sp_Ingresar_RipsUsr;
    return llamada(d.CodTipoId, d.NumDoc, d.CodAdmin, regimen, d.Apellido1, d.Apellido2, d.Nombre1, d.Nombre2,
                   d.ValorEdad, d.unidadEdadCalculada, d.Sexo, d.CodDepto, d.CodMpio, d.Zona);
}

// The identity change inside the save's transaction. False at the first failure.
bool cambiarIdentidad(const DatosPersona& d, bool cambioNumDoc, bool cambioTipoId)
{
    const QVariantList nuevo{d.NumDoc, d.CodTipoId};
    const QVariantList anterior{d.NumDocAnt, d.CodTipoIdAnt};
    // Doses, responsible adult, conglomerates, contraindications and appointments
    // followed the person row through their references; the completed-schedule
    // summary has none.
    if (!gConexion.ejecutar(QStringLiteral("UPDATE tblEsqTerResumenXUsr SET strNumDoc = ?, strCodTipoId = ?"
                                           " WHERE strNumDoc = ? AND strCodTipoId = ?"),
                            nuevo + anterior))
        return false;
    // The service-record user is refreshed under the new identity when one part
    // changed, under the old one when both did.
    const bool ambos = cambioNumDoc && cambioTipoId;
    if (!Actualizar_RipsUsr(d.CodAdmin, d.CodTipoUsr, d.Apellido1, d.Apellido2, d.Nombre1, d.Nombre2, d.ValorEdad,
                            d.UnidadMediEdad, d.Sexo, d.CodDepto, d.CodMpio, d.Zona, ambos ? d.NumDocAnt : d.NumDoc,
                            ambos ? d.CodTipoIdAnt : d.CodTipoId))
        return false;
    if (!Adicionar_Cambio_Id(d.NumDocAnt, d.CodTipoIdAnt, d.NumDoc, d.CodTipoId))
        return false;
    // Service records were or will be exported: the old identity's row stays and the
    // new identity gets a copy.
    bool ok = true;
    const qint64 rips = contar(QStringLiteral("SELECT COUNT(1) FROM tblRips_Usuarios WHERE strNumDoc = ? AND strCodTipoId = ?"),
                               anterior, ok);
    if (!ok)
        return false;
    if (rips == 0)
        return true;
    QString regimen = d.CodTipoUsr;
    if (d.CodGrupoPob == 9) {
        const int r = d.CodTipoUsr.toInt();
        if (r >= 1 && r <= 3)
            regimen = QString::number(r + 5);
    }
    return copiarUsuarioRips(d, regimen);
}

}  // namespace

ResultadoGrabar GrabarPersona(const DatosPersona& d, bool nueva, bool cambioNumDoc, bool cambioTipoId)
{
    const bool cambio = !nueva && (cambioNumDoc || cambioTipoId);
    const bool otraIdentidad = d.NumDoc != d.NumDocAnt || d.CodTipoId != d.CodTipoIdAnt;
    bool ok = true;
    if (cambio && otraIdentidad) {
        const qint64 tot = contar(QStringLiteral("SELECT COUNT(1) FROM tblUsuarios WHERE strNumDoc = ? AND strCodTipoId = ?"),
                                  {d.NumDoc, d.CodTipoId}, ok);
        if (!ok) {
            Mostrar_Error(kUbicacionGrabar);
            return ResultadoGrabar::Fallo;
        }
        if (tot > 0)
            return ResultadoGrabar::IdentidadDeOtro;
    }
    gHuboErrorProceso = false;
    Transaccion tx;
    const auto fallo = [&] {
        gHuboErrorProceso = true;
        tx.revertir();
        // A step that failed without its own report is reported here.
        if (!gHuboError)
            Mostrar_Error(kUbicacionGrabar);
        return ResultadoGrabar::Fallo;
    };
    gHuboError = false;
    if (!tx.iniciada())
        return fallo();
    if (nueva) {
        if (!sp_IngresarUsrVac(d.CodPais, d.codRegion, d.CodDepto, d.CodSubReg, d.CodMpio, d.CodLocali, d.CodArea,
                               d.CodAdmin, d.CodTipoUsr, d.NumDoc, d.CodTipoId, d.NumDoc, d.CodTipoId, d.Nombre1,
                               d.Nombre2, d.Apellido1, d.Apellido2, d.FecNac, d.UnidadMediEdad, d.ValorEdad, d.Sexo,
                               d.Embarazada, d.MesesEmb, d.FUM, d.Zona, d.FechIngreso, d.FechAct, d.dirUsu, d.TelsUsu,
                               d.UsrActivo, d.CodConglomerado, d.CodEtnia, d.CodGrupoPob, d.NomPadres,
                               d.Observaciones))
            return fallo();
        // A new person's schedule is not adequate until the schedule rules say so.
        if (!gConexion.ejecutar(QStringLiteral("UPDATE tblUsuarios SET logEsquemaCompleto = ") +
                                    Dialecto::de().falso() + QStringLiteral(" WHERE strNumDoc = ? AND strCodTipoId = ?"),
                                {d.NumDoc, d.CodTipoId}))
            return fallo();
    } else {
        // The row is found by its previous identity; a save that would update nothing
        // is a failure, not a success.
        const qint64 existe = contar(QStringLiteral("SELECT COUNT(1) FROM tblUsuarios WHERE strNumDoc = ? AND strCodTipoId = ?"),
                                     {d.NumDocAnt, d.CodTipoIdAnt}, ok);
        if (!ok)
            return fallo();
        if (existe == 0) {
            Err().fijar(ClaseError::Otro, QStringLiteral("El usuario %1 %2 ya no existe en la base de datos")
                                              .arg(d.CodTipoIdAnt, d.NumDocAnt));
            return fallo();
        }
        if (!sp_ModificarUsrVac(d.CodPais, d.codRegion, d.CodDepto, d.CodSubReg, d.CodMpio, d.CodLocali, d.CodArea,
                                d.CodAdmin, d.CodTipoUsr, d.NumDocAnt, d.CodTipoIdAnt, d.NumDoc, d.CodTipoId,
                                d.Nombre1, d.Nombre2, d.Apellido1, d.Apellido2, d.FecNac, d.UnidadMediEdad,
                                d.ValorEdad, d.Sexo, d.Embarazada, d.MesesEmb, d.FUM, d.Zona, d.FechIngreso, d.FechAct,
                                d.dirUsu, d.TelsUsu, d.UsrActivo, d.CodConglomerado, d.CodEtnia, d.CodGrupoPob,
                                d.NomPadres, d.Observaciones))
            return fallo();
        if (cambio && otraIdentidad && !cambiarIdentidad(d, cambioNumDoc, cambioTipoId))
            return fallo();
    }
    if (!tx.confirmar())
        return fallo();
    return ResultadoGrabar::Grabado;
}

int ImpedimentoEliminar(const QString& numDoc, const QString& codTipoId)
{
    bool ok = true;
    const qint64 contra = contar(QStringLiteral("SELECT COUNT(1) FROM tblContrainPreca WHERE strNumDoc = ? AND strCodTipoId = ?"),
                                 {numDoc, codTipoId}, ok);
    const qint64 dosis = contar(QStringLiteral("SELECT COUNT(1) FROM tblHistoria_Vac WHERE strNumDoc = ? AND strCodTipoId = ?"),
                                {numDoc, codTipoId}, ok);
    if (!ok) {
        Mostrar_Error(QStringLiteral("frmUsuarios(cmdEliminar_Click)"));
        return -1;
    }
    return contra > 0 ? 1 : dosis > 0 ? 2 : 0;
}

}  // namespace vk::ModUsrVacunacion
