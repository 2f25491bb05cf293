#include "Depuracion.h"

#include "Conexion.h"
#include "Dialecto.h"
#include "DepuracionInterna.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Progreso.h"
#include "Respaldo.h"
#include "Transacciones.h"
#include "UnidadDepuracion.h"

#include <QDate>
#include <optional>

namespace vk {

namespace depuracion {

Respaldos::Respaldos(QWidget* padre) : padre_(padre) {}

bool Respaldos::elegir(const QString& descripcion)
{
    const QString ruta = ElegirArchivoRespaldo(padre_, descripcion);
    if (ruta.isEmpty())
        return false;
    rutas_.insert(descripcion, ruta);
    orden_.append(descripcion);
    return true;
}

void Respaldos::confirmarEscritos() const
{
    for (const QString& d : orden_)
        MsgBox(QStringLiteral("Información de ") + d + QStringLiteral(" Respaldada exitosamente"),
               Icono::Informacion);
}

std::optional<qint64> contar(const QString& desde, const QVariantList& valores)
{
    bool ok = true;
    const QVariant n = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + desde, valores, &ok);
    if (!ok) {
        Mostrar_Error(kUbicacionMotor);
        return std::nullopt;
    }
    return n.toLongLong();
}

// Backs the rows of `desde` up under `descripcion` and deletes them, checked.
bool respaldarYBorrar(Unidad& u, const Respaldos& r, const QString& descripcion, const QString& tabla,
                      const QString& condicion, const QVariantList& valores, const QString& columnasExtra,
                      qint64 total)
{
    qint64 escritas = 0;
    const QString select = QStringLiteral("SELECT *") + columnasExtra + QStringLiteral(" FROM ") + tabla +
                           QStringLiteral(" WHERE ") + condicion;
    if (!u.ExportarRegsDepurar(r.ruta(descripcion), select, valores, escritas, total))
        return false;
    return u.EliminarExportados(QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE ") + condicion, valores,
                    escritas);
}

}  // namespace depuracion

using namespace depuracion;

namespace {

// ---------------------------------------------------------------- monthly summaries

struct TablaResumen {
    QString tabla, ano, mes, columnaSector, descripcion, nada;
};

TablaResumen tablaResumen(int tipo)
{
    switch (tipo) {
    case 11:
        return {QStringLiteral("tblResumenVacXVac"), QStringLiteral("intAñoResVac"), QStringLiteral("intMesResVac"),
                QString(), QStringLiteral("Resumen de Dosis aplicadas"),
                QStringLiteral("No existe información en este período para depurar.")};
    case 13:
        return {QStringLiteral("tblResumen_MoviXBiol"), QStringLiteral("intAñoResBiol"),
                QStringLiteral("intMesResBiol"), QStringLiteral("strTipoBiol"),
                QStringLiteral("Resumen de movimiento de biologicos"),
                QStringLiteral("No existe información de movimiento de biológicos automática, en este periodo para "
                               "depurar.")};
    case 14:
        return {QStringLiteral("tblResumen_MoviXJer"), QStringLiteral("intAñoResJer"), QStringLiteral("intMesResJer"),
                QStringLiteral("strTipoJer"), QStringLiteral("Resumen de movimiento de jeringas"),
                QStringLiteral("No existe información de movimiento de jeringas automática, en este periodo para "
                               "depurar.")};
    default:
        return {QStringLiteral("tblResumen_EsqTer"), QStringLiteral("intAño"), QStringLiteral("intMes"), QString(),
                QStringLiteral("Resumen de esquemas terminados"),
                QStringLiteral("No existe información de esquemas terminados automática, en este periodo para "
                               "depurar.")};
    }
}

bool depurarResumen(const SolicitudDepuracion& s, QWidget* padre)
{
    const TablaResumen t = tablaResumen(s.tipo);
    bool okA = false, okM1 = false, okM2 = false, okA2 = false;
    const int ano = s.ano1.toInt(&okA), m1 = s.mes1.toInt(&okM1), m2 = s.mes2.toInt(&okM2);
    const int ano2 = s.ano2.isEmpty() ? ano : s.ano2.toInt(&okA2);
    if (!s.ano2.isEmpty() && !okA2)
        okA = false;
    // A statement is never built without its period: a period the window would
    // have refused is refused here too.
    if (!okA || !okM1 || !okM2 || ano2 != ano || m1 > m2 || m1 < 1 || m2 > 12) {
        MsgBox(QStringLiteral("El periodo final debe ser mayor o igual que el periodo inicial"), Icono::Critico);
        return false;
    }
    // Place: the institution when chosen, else the municipality of its department.
    QString lugar;
    QVariantList v;
    if (!s.codIPS.isEmpty()) {
        lugar = QStringLiteral("strCodPrestador = ?");
        v << s.codIPS;
    } else if (!s.codMpio.isEmpty()) {
        lugar = QStringLiteral("strCodPais = ? AND strCodDepto = ? AND strCodMpio = ?");
        v << s.codPais << s.codDepto << s.codMpio;
    } else {
        critico(QStringLiteral("Debe seleccionar el municipio"));
        return false;
    }
    QString sector;
    if (!t.columnaSector.isEmpty() && !s.sector.isEmpty()) {
        sector = QStringLiteral(" AND ") + t.columnaSector + QStringLiteral(" = ?");
        v << s.sector;
    }
    const QString tipo = QStringLiteral(" AND logAutomatico = ?");
    v << (s.opcionTipo == 0);
    QString regimen;
    if ((s.tipo == 11 || s.tipo == 15) && !s.codRegimen.isEmpty()) {
        regimen = QStringLiteral(" AND strCodTipoUsr = ?");
        v << s.codRegimen;
        if (!s.codEPS.isEmpty()) {
            regimen += QStringLiteral(" AND strCodAdmin = ?");
            v << s.codEPS;
        }
    }
    const QString base = lugar + sector + tipo + regimen;

    if ((s.tipo == 13 || s.tipo == 14) && s.opcionTipo == 0) {
        QVariantList vp = v;
        vp << ano << m2;
        const auto posteriores = contar(t.tabla + QStringLiteral(" WHERE ") + base + QStringLiteral(" AND ") + t.ano +
                                            QStringLiteral(" = ? AND ") + t.mes + QStringLiteral(" > ?"),
                                        vp);
        if (!posteriores)
            return false;
        if (*posteriores > 0) {
            critico(QStringLiteral("Tiene registros de meses posteriores, por lo tanto no es conveniente depurar la "
                                   "informacion de este periodo."));
            return false;
        }
    }
    QString periodo;
    if (m1 == m2) {
        periodo = QStringLiteral(" AND ") + t.ano + QStringLiteral(" = ? AND ") + t.mes + QStringLiteral(" = ?");
        v << ano << m1;
    } else {
        periodo = QStringLiteral(" AND (") + t.ano + QStringLiteral(" = ?) AND (") + t.mes + QStringLiteral(" >= ? AND ") +
                  t.mes + QStringLiteral(" <= ?)");
        v << ano << m1 << m2;
    }
    const QString condicion = base + periodo;
    const auto n = contar(t.tabla + QStringLiteral(" WHERE ") + condicion, v);
    if (!n)
        return false;
    if (*n == 0) {
        critico(t.nada);
        return false;
    }
    Respaldos r(padre);
    if (!r.elegir(t.descripcion))
        return false;
    if (!unidad([&](Unidad& u) { return respaldarYBorrar(u, r, t.descripcion, t.tabla, condicion, v, QString(), *n); }))
        return false;
    r.confirmarEscritos();
    return true;
}

// ---------------------------------------------------------------- passive persons

struct Dependiente {
    QString tabla, tipoId, numDoc, descripcion;
};

bool depurarPasivos(QWidget* padre)
{
    const QVariantList falso{false};
    const QString personas = QStringLiteral("logUsrActivo = ?");
    const auto n = contar(QStringLiteral("tblUsuarios WHERE ") + personas, falso);
    if (!n)
        return false;
    if (*n == 0) {
        critico(QStringLiteral("No existen usuarios pasivos para depurar."));
        return false;
    }
    // The person's doses and contraindications would refuse the delete; the
    // responsible adult, extra conglomerates and appointments would go with it.
    // All of them are backed up and deleted, each count checked.
    const QList<Dependiente> dependientes{
        {QStringLiteral("tblHistoria_Vac"), QStringLiteral("strCodTipoId"), QStringLiteral("strNumDoc"),
         QStringLiteral("Historias")},
        {QStringLiteral("tblContrainPreca"), QStringLiteral("strCodTipoId"), QStringLiteral("strNumDoc"),
         QStringLiteral("Contraindicaciones")},
        {QStringLiteral("tblUsuarios_Resp"), QStringLiteral("strCodTipoId"), QStringLiteral("strNumDoc"),
         QStringLiteral("Responsables")},
        {QStringLiteral("tblUsuarios_Conglo"), QStringLiteral("strCodTipoId"), QStringLiteral("strNumDoc"),
         QStringLiteral("Conglomerados de usuarios")},
        {QStringLiteral("tblCitas"), QStringLiteral("strTipoDoc"), QStringLiteral("strNumDoc"),
         QStringLiteral("Citas")},
    };
    auto condicion = [](const Dependiente& d) {
        return QStringLiteral("EXISTS (SELECT 1 FROM tblUsuarios u WHERE u.strCodTipoId = %1.%2 AND u.strNumDoc ="
                              " %1.%3 AND u.logUsrActivo = ?)")
            .arg(d.tabla, d.tipoId, d.numDoc);
    };
    Respaldos r(padre);
    if (!r.elegir(QStringLiteral("Usuarios pasivos")))
        return false;
    QStringList conFilas;
    for (const Dependiente& d : dependientes) {
        const auto c = contar(d.tabla + QStringLiteral(" WHERE ") + condicion(d), falso);
        if (!c)
            return false;
        if (*c == 0)
            continue;
        if (!r.elegir(d.descripcion))
            return false;
        conFilas.append(d.descripcion);
    }
    const bool ok = unidad([&](Unidad& u) {
        qint64 personasEscritas = 0;
        if (!u.ExportarRegsDepurar(r.ruta(QStringLiteral("Usuarios pasivos")),
                         QStringLiteral("SELECT * FROM tblUsuarios WHERE ") + personas, falso, personasEscritas))
            return false;
        for (const Dependiente& d : dependientes) {
            if (conFilas.contains(d.descripcion)) {
                if (!respaldarYBorrar(u, r, d.descripcion, d.tabla, condicion(d), falso))
                    return false;
            } else {
                // Rows that appeared after the count have no file: the unit refuses.
                qint64 nuevas = 0;
                if (!u.EliminarExportados(QStringLiteral("DELETE FROM ") + d.tabla + QStringLiteral(" WHERE ") + condicion(d),
                              falso, 0, &nuevas))
                    return false;
            }
        }
        return u.EliminarExportados(QStringLiteral("DELETE FROM tblUsuarios WHERE ") + personas, falso, personasEscritas);
    });
    if (ok)
        r.confirmarEscritos();
    return ok;
}

// ---------------------------------------------------------------- temperature readings

bool depurarTemperaturas(const SolicitudDepuracion& s, QWidget* padre)
{
    const Dialecto d = Dialecto::de();
    const QString fecha = d.concatenar({QStringLiteral("strañotemp"), QStringLiteral("'/'"), QStringLiteral("strmestemp"),
                                        QStringLiteral("'/'"), QStringLiteral("strdiatemp")});
    QString condicion = fecha + QStringLiteral(" >= ? AND ") + fecha + QStringLiteral(" <= ? AND strcodprestador = ?");
    QVariantList v{s.ano1 + QLatin1Char('/') + s.mes1 + QLatin1Char('/') + s.dia1,
                   s.ano2 + QLatin1Char('/') + s.mes2 + QLatin1Char('/') + s.dia2, s.codIPS};
    if (!s.codEquipo.isEmpty()) {
        condicion += QStringLiteral(" AND strcodequipo = ?");
        v << s.codEquipo;
    }
    const auto n = contar(QStringLiteral("tblmeditempint WHERE ") + condicion, v);
    if (!n)
        return false;
    if (*n == 0) {
        critico(QStringLiteral("No existen registros de temperatura para depurar."));
        return false;
    }
    const QString descripcion = QStringLiteral("Registro de temperaturas de Red de frio");
    Respaldos r(padre);
    if (!r.elegir(descripcion))
        return false;
    if (!unidad([&](Unidad& u) {
            return respaldarYBorrar(u, r, descripcion, QStringLiteral("tblmeditempint"), condicion, v,
                                    QStringLiteral(", ") + fecha + QStringLiteral(" AS Expr1"), *n);
        }))
        return false;
    r.confirmarEscritos();
    return true;
}

// ---------------------------------------------------------------- programming and population

bool depurarProgramacion(const SolicitudDepuracion& s, QWidget* padre)
{
    QString condicion = QStringLiteral("strAñoPob >= ? AND strAñoPob <= ?");
    QVariantList v{s.ano1, s.ano2};
    if (!s.codPais.isEmpty()) {
        condicion += QStringLiteral(" AND strCodPais = ?");
        v << s.codPais;
        if (!s.codDepto.isEmpty()) {
            condicion += QStringLiteral(" AND strCodDepto = ?");
            v << s.codDepto;
            if (!s.codMpio.isEmpty()) {
                condicion += QStringLiteral(" AND strCodMpio = ?");
                v << s.codMpio;
            }
        }
    }
    const auto n = contar(QStringLiteral("tblProgramacion WHERE ") + condicion, v);
    if (!n)
        return false;
    if (*n == 0) {
        critico(QStringLiteral("No existe informacion en este período para depurar."));
        return false;
    }
    {
        Respaldos r(padre);
        if (!r.elegir(QStringLiteral("Programación")))
            return false;
        if (!unidad([&](Unidad& u) {
                return respaldarYBorrar(u, r, QStringLiteral("Programación"), QStringLiteral("tblProgramacion"),
                                        condicion, v);
            }))
            return false;
        r.confirmarEscritos();
    }
    // The population of the same years and place is backed up and kept: the
    // purge names programming only.
    const auto p = contar(QStringLiteral("tblPoblacion WHERE ") + condicion, v);
    if (!p || *p == 0)
        return true;
    Respaldos r(padre);
    if (!r.elegir(QStringLiteral("Población")))
        return true;
    if (unidad([&](Unidad& u) {
            qint64 escritas = 0;
            return u.ExportarRegsDepurar(r.ruta(QStringLiteral("Población")),
                               QStringLiteral("SELECT * FROM tblPoblacion WHERE ") + condicion, v, escritas);
        }))
        r.confirmarEscritos();
    return true;
}

// ---------------------------------------------------------------- appointments

bool depurarCitas(const SolicitudDepuracion& s)
{
    const bool cumplidas = s.opcionTipo == 0;
    QString condicion = QStringLiteral("strCodPrestador = ?");
    QVariantList v{s.codIPS};
    if (cumplidas) {
        condicion += QStringLiteral(" AND dtmFechaCumplida <> '' AND dtmFechaCumplida IS NOT NULL");
    } else {
        const QDate hoy = QDate::currentDate();
        condicion += QStringLiteral(" AND (dtmFechaCumplida = '' OR dtmFechaCumplida IS NULL) AND dtmFechaCita < ?"
                                    " AND dtmFechaCita >= ? AND dtmFechaCita <= ?");
        v << hoy.toString(QStringLiteral("yyyy/MM/dd")) << s.ano1 + QLatin1Char('/') + s.mes1 + QLatin1Char('/') + s.dia1
          << s.ano2 + QLatin1Char('/') + s.mes2 + QLatin1Char('/') + s.dia2;
    }
    qint64 total = 0;
    const bool ok = unidad([&](Unidad& u) {
        bool bien = true;
        total = gConexion.escalar(QStringLiteral("SELECT COUNT(1) AS TOTAL FROM tblCitas WHERE ") + condicion, v, &bien)
                    .toLongLong();
        if (!bien)
            return u.fallar(kUbicacionMotor);
        return total == 0 || u.EliminarExportados(QStringLiteral("DELETE FROM tblCitas WHERE ") + condicion, v, total);
    });
    if (!ok)
        return false;
    if (total == 0) {
        informacion(cumplidas ? QStringLiteral("No existen Citas Cumplidas para depurar")
                              : QStringLiteral("No existen Citas Incumplidas para depurar"));
        return false;
    }
    AdicionarTransaccion_Usr(gNombreUsuario, cumplidas ? QStringLiteral("DEPURO CITAS CUMPLIDAS")
                                                       : QStringLiteral("DEPURO CITAS INCUMPLIDAS"));
    informacion(cumplidas ? QStringLiteral("Depuración de Citas Cumplidas exitosa")
                          : QStringLiteral("Depuración de Citas Incumplidas exitosa"));
    return true;
}

// ---------------------------------------------------------------- service records

bool depurarRips(const SolicitudDepuracion& s, QWidget* padre)
{
    const Dialecto d = Dialecto::de();
    auto fecha = [&](const QString& c) {
        return d.concatenar({d.subcadena(c, 7, 4), QStringLiteral("'/'"), d.subcadena(c, 4, 2), QStringLiteral("'/'"),
                             d.subcadena(c, 1, 2)});
    };
    const QString desde = s.ano1 + QLatin1Char('/') + s.mes1 + QLatin1Char('/') + s.dia1;
    const QString hasta = s.ano2 + QLatin1Char('/') + s.mes2 + QLatin1Char('/') + s.dia2;

    struct Paso {
        QString tabla, condicion, descripcion, nada, antes, despues;
        QVariantList v;
    };
    Paso proc{QStringLiteral("tblRips_Procedim"), QStringLiteral("strCodPrestador = ?"),
              QStringLiteral("Rips_Procedimientos"),
              QStringLiteral("No existen registros de Rips_Procedimientos con los criterios especificados"),
              QStringLiteral("Se respaldará la información de Rips Procedimientos, antes de depurarla."),
              QStringLiteral("Depurada la información de Rips Procedimientos, según los criterios seleccionados"),
              {s.codIPS}};
    if (!s.codRegimen.isEmpty()) {
        proc.condicion += QStringLiteral(" AND strCodTipoUsr = ?");
        proc.v << s.codRegimen;
        if (!s.codEPS.isEmpty()) {
            proc.condicion += QStringLiteral(" AND strCodadmin = ?");
            proc.v << s.codEPS;
        }
    }
    proc.condicion += QStringLiteral(" AND ") + fecha(QStringLiteral("strFechaProc")) + QStringLiteral(" >= ? AND ") +
                      fecha(QStringLiteral("strFechaProc")) + QStringLiteral(" <= ?");
    proc.v << desde << hasta;
    // Invoices carry no regime; their insurer still waits for a chosen regime.
    Paso fac{QStringLiteral("tblRips_Facturas"), QStringLiteral("strCodIPS = ?"), QStringLiteral("Rips_Facturas"),
             QStringLiteral("No existen registros de Rips_Facturas con los criterios especificados"),
             QStringLiteral("Se respaldará la información de Rips Facturas, antes de depurarla."),
             QStringLiteral("Depurada la información de Rips Facturas, según los criterios seleccionados"),
             {s.codIPS}};
    if (!s.codRegimen.isEmpty() && !s.codEPS.isEmpty()) {
        fac.condicion += QStringLiteral(" AND strCodAdmin = ?");
        fac.v << s.codEPS;
    }
    fac.condicion += QStringLiteral(" AND ") + fecha(QStringLiteral("strFechaFac")) + QStringLiteral(" >= ? AND ") +
                     fecha(QStringLiteral("strFechaFac")) + QStringLiteral(" <= ?");
    fac.v << desde << hasta;

    bool alguno = false;
    for (const Paso& p : {proc, fac}) {
        const auto n = contar(p.tabla + QStringLiteral(" WHERE ") + p.condicion, p.v);
        if (!n)
            return alguno;
        if (*n == 0) {
            critico(p.nada);
            return alguno;
        }
        informacion(p.antes);
        Respaldos r(padre);
        if (!r.elegir(p.descripcion))
            return alguno;
        if (!unidad([&](Unidad& u) { return respaldarYBorrar(u, r, p.descripcion, p.tabla, p.condicion, p.v, QString(), *n); }))
            return alguno;
        alguno = true;
        r.confirmarEscritos();
        informacion(p.despues);
    }
    return alguno;
}

}  // namespace

bool DepurarInformacion(const SolicitudDepuracion& s, QWidget* padre, QProgressBar* barra)
{
    const BarraAvance avance(barra);
    QString pregunta;
    switch (s.tipo) {
    case 2:
        pregunta = QStringLiteral("Está seguro de eliminar los usuarios pasivos ?");
        break;
    case 5:
        pregunta = QStringLiteral("Se eliminarán los registros del movimiento de insumos.\nCuyas cantidades actuales "
                                  "estén en cero.\nEsta seguro de realizar la depuración del movimiento de insumos ?");
        break;
    case 99:
        pregunta = QStringLiteral("Se eliminará TOTALMENTE el Kárdex. Está seguro de realizar este proceso ?");
        break;
    default:
        pregunta = QStringLiteral("Está seguro de realizar la depuración de información?");
    }
    if (MsgBox(pregunta, Icono::Ninguno, Botones::SiNo) != Respuesta::Si)
        return false;
    if (s.tipo == 11)
        informacion(s.opcionTipo == 0
                        ? QStringLiteral("Se intentará depurar la información de Dosis aplicadas AUTOMATICA .")
                        : QStringLiteral("Se intentará depurar la información de Dosis aplicadas MANUAL."));
    switch (s.tipo) {
    case 2:
        return depurarPasivos(padre);
    case 4:
        return depurarTemperaturas(s, padre);
    case 5:
        if (s.sector.isEmpty()) {
            critico(QStringLiteral("Debe seleccionar el Sector"));
            return false;
        }
        return depurarSaldosCero(s, padre);
    case 6:
        return depurarProgramacion(s, padre);
    case 7:
        return depurarCitas(s);
    case 10:
        return depurarRips(s, padre);
    case 11:
    case 13:
    case 14:
    case 15:
        return depurarResumen(s, padre);
    case 99:
        return inicializarKardex(s, padre);
    default:
        return false;
    }
}

}  // namespace vk
