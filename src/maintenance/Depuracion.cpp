#include "Depuracion.h"

#include "Conexion.h"
#include "Dialecto.h"
#include "DepuracionInterna.h"
#include "ErrorActual.h"
#include "Globales.h"
#include "Mensajes.h"
#include "ModGeneral.h"
#include "Respaldo.h"
#include "Transacciones.h"
#include "UnidadDepuracion.h"

#include <QDate>
#include <memory>
#include <optional>

namespace vk {

namespace depuracion {

PasoDepuracion terminar(bool depurado, QList<AvisoDepuracion> avisos)
{
    PasoDepuracion p;
    p.avisos = std::move(avisos);
    p.fin = true;
    p.depurado = depurado;
    return p;
}

PasoDepuracion pedir(const QString& descripcion, bool depurado, QList<AvisoDepuracion> avisos)
{
    PasoDepuracion p;
    p.avisos = std::move(avisos);
    p.respaldo = descripcion;
    p.depurado = depurado;
    return p;
}

PasoDepuracion fallido(FalloDepuracion fallo, bool depurado)
{
    PasoDepuracion p = terminar(depurado);
    p.fallo = std::move(fallo);
    return p;
}

QList<AvisoDepuracion> confirmarEscritos(const QStringList& descripciones)
{
    QList<AvisoDepuracion> l;
    for (const QString& d : descripciones)
        l.append(informacion(QStringLiteral("Información de ") + d + QStringLiteral(" Respaldada exitosamente")));
    return l;
}

std::optional<qint64> contar(const QString& desde, const QVariantList& valores, std::optional<FalloDepuracion>& fallo)
{
    bool ok = true;
    const QVariant n = gConexion.escalar(QStringLiteral("SELECT COUNT(*) FROM ") + desde, valores, &ok);
    if (!ok) {
        fallo = FalloDepuracion{kUbicacionMotor, Err()};
        Err().limpiar();
        return std::nullopt;
    }
    return n.toLongLong();
}

EtapaDepuracion contarYPedir(const QString& desde, const QVariantList& valores, const QString& nada,
                             const QString& descripcion, std::shared_ptr<qint64> cuenta, QList<AvisoDepuracion> antes)
{
    return {false, [=](const RutasRespaldo&) {
                std::optional<FalloDepuracion> fallo;
                const auto n = contar(desde, valores, fallo);
                if (!n)
                    return fallido(*fallo);
                if (cuenta)
                    *cuenta = *n;
                if (*n > 0)
                    return pedir(descripcion, false, antes);
                return nada.isEmpty() ? PasoDepuracion() : rechazo(nada);
            }};
}

// Backs the rows of `desde` up under `descripcion` and deletes them, checked.
bool respaldarYBorrar(Unidad& u, const RutasRespaldo& r, const QString& descripcion, const QString& tabla,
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

QString RutasRespaldo::ruta(const QString& descripcion) const
{
    for (const auto& [d, ruta] : rutas_)
        if (d == descripcion)
            return ruta;
    return QString();
}

using namespace depuracion;

namespace {

// A table backed up under one description and deleted in one unit, after its
// count: none is refused with `nada`. The progress names the count as the total
// when `conTotal`.
QList<EtapaDepuracion> respaldarTabla(const QString& tabla, const QString& condicion, const QVariantList& v,
                                      const QString& descripcion, const QString& nada, const Avance& avance,
                                      bool conTotal, const QString& columnasExtra = QString())
{
    const auto n = std::make_shared<qint64>(0);
    auto depurar = [=](const RutasRespaldo& r) {
        if (auto falla = unidad(avance, [&](Unidad& u) {
                return respaldarYBorrar(u, r, descripcion, tabla, condicion, v, columnasExtra, conTotal ? *n : 0);
            }))
            return fallido(*falla);
        return terminar(true, confirmarEscritos({descripcion}));
    };
    return {contarYPedir(tabla + QStringLiteral(" WHERE ") + condicion, v, nada, descripcion, n), {true, depurar}};
}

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

QList<EtapaDepuracion> depurarResumen(const SolicitudDepuracion& s, const Avance& avance)
{
    const TablaResumen t = tablaResumen(s.tipo);
    bool okA = false, okM1 = false, okM2 = false, okA2 = false;
    const int ano = s.ano1.toInt(&okA), m1 = s.mes1.toInt(&okM1), m2 = s.mes2.toInt(&okM2);
    const int ano2 = s.ano2.isEmpty() ? ano : s.ano2.toInt(&okA2);
    if (!s.ano2.isEmpty() && !okA2)
        okA = false;
    const auto refusal = [](const QString& texto) -> QList<EtapaDepuracion> {
        return {{false, [texto](const RutasRespaldo&) { return rechazo(texto); }}};
    };
    // A statement is never built without its period: a period the window would
    // have refused is refused here too.
    if (!okA || !okM1 || !okM2 || ano2 != ano || m1 > m2 || m1 < 1 || m2 > 12)
        return refusal(QStringLiteral("El periodo final debe ser mayor o igual que el periodo inicial"));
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
        return refusal(QStringLiteral("Debe seleccionar el municipio"));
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
    QList<EtapaDepuracion> etapas;
    if ((s.tipo == 13 || s.tipo == 14) && s.opcionTipo == 0) {
        QVariantList vp = v;
        vp << ano << m2;
        const QString posteriores = t.tabla + QStringLiteral(" WHERE ") + base + QStringLiteral(" AND ") + t.ano +
                                    QStringLiteral(" = ? AND ") + t.mes + QStringLiteral(" > ?");
        etapas.append({false, [posteriores, vp](const RutasRespaldo&) {
                           std::optional<FalloDepuracion> fallo;
                           const auto n = contar(posteriores, vp, fallo);
                           if (!n)
                               return fallido(*fallo);
                           if (*n > 0)
                               return rechazo(QStringLiteral("Tiene registros de meses posteriores, por lo tanto no es "
                                                             "conveniente depurar la informacion de este periodo."));
                           return PasoDepuracion();
                       }});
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
    return etapas + respaldarTabla(t.tabla, base + periodo, v, t.descripcion, t.nada, avance, true);
}

// ---------------------------------------------------------------- passive persons

struct Dependiente {
    QString tabla, tipoId, numDoc, descripcion;
};

QList<EtapaDepuracion> depurarPasivos(const Avance& avance)
{
    // The person's doses and contraindications would refuse the delete; the
    // responsible adult, extra conglomerates and appointments would go with it.
    // All of them are backed up and deleted, each count checked.
    static const QList<Dependiente> dependientes{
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
    static const QVariantList falso{false};
    static const QString personas = QStringLiteral("logUsrActivo = ?");
    static const QString descPersonas = QStringLiteral("Usuarios pasivos");
    auto condicion = [](const Dependiente& d) {
        return QStringLiteral("EXISTS (SELECT 1 FROM tblUsuarios u WHERE u.strCodTipoId = %1.%2 AND u.strNumDoc ="
                              " %1.%3 AND u.logUsrActivo = ?)")
            .arg(d.tabla, d.tipoId, d.numDoc);
    };
    // The persons' backup, then one for each dependent table with rows.
    QList<EtapaDepuracion> etapas{contarYPedir(QStringLiteral("tblUsuarios WHERE ") + personas, falso,
                                               QStringLiteral("No existen usuarios pasivos para depurar."),
                                               descPersonas)};
    for (const Dependiente& d : dependientes)
        etapas.append(contarYPedir(d.tabla + QStringLiteral(" WHERE ") + condicion(d), falso, QString(), d.descripcion));
    etapas.append({true, [avance, condicion](const RutasRespaldo& r) {
                       if (auto falla = unidad(avance, [&](Unidad& u) {
                               qint64 personasEscritas = 0;
                               if (!u.ExportarRegsDepurar(r.ruta(descPersonas),
                                                          QStringLiteral("SELECT * FROM tblUsuarios WHERE ") + personas,
                                                          falso, personasEscritas))
                                   return false;
                               for (const Dependiente& d : dependientes) {
                                   if (r.tiene(d.descripcion)) {
                                       if (!respaldarYBorrar(u, r, d.descripcion, d.tabla, condicion(d), falso))
                                           return false;
                                   } else {
                                       // Rows that appeared after the count have no file: the unit refuses.
                                       qint64 nuevas = 0;
                                       if (!u.EliminarExportados(QStringLiteral("DELETE FROM ") + d.tabla +
                                                                     QStringLiteral(" WHERE ") + condicion(d),
                                                                 falso, 0, &nuevas))
                                           return false;
                                   }
                               }
                               return u.EliminarExportados(QStringLiteral("DELETE FROM tblUsuarios WHERE ") + personas,
                                                           falso, personasEscritas);
                           }))
                           return fallido(*falla);
                       QStringList escritos{descPersonas};
                       for (const Dependiente& d : dependientes)
                           if (r.tiene(d.descripcion))
                               escritos.append(d.descripcion);
                       return terminar(true, confirmarEscritos(escritos));
                   }});
    return etapas;
}

// ---------------------------------------------------------------- temperature readings

QList<EtapaDepuracion> depurarTemperaturas(const SolicitudDepuracion& s, const Avance& avance)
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
    return respaldarTabla(QStringLiteral("tblmeditempint"), condicion, v,
                          QStringLiteral("Registro de temperaturas de Red de frio"),
                          QStringLiteral("No existen registros de temperatura para depurar."), avance, true,
                          QStringLiteral(", ") + fecha + QStringLiteral(" AS Expr1"));
}

// ---------------------------------------------------------------- programming and population

QList<EtapaDepuracion> depurarProgramacion(const SolicitudDepuracion& s, const Avance& avance)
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
    const QString programacion = QStringLiteral("Programación"), poblacion = QStringLiteral("Población");
    QList<EtapaDepuracion> etapas = respaldarTabla(QStringLiteral("tblProgramacion"), condicion, v, programacion,
                                                   QStringLiteral("No existe informacion en este período para depurar."),
                                                   avance, false);
    // The programming purged, the run goes on (and succeeds whatever follows).
    etapas.last().correr = [anterior = etapas.last().correr](const RutasRespaldo& r) {
        PasoDepuracion p = anterior(r);
        p.fin = !p.depurado;
        return p;
    };
    // The population of the same years and place is backed up and kept: the
    // purge names programming only.
    etapas.append({false, [=](const RutasRespaldo&) {
                       std::optional<FalloDepuracion> fallo;
                       const auto p = contar(QStringLiteral("tblPoblacion WHERE ") + condicion, v, fallo);
                       if (!p)
                           return fallido(*fallo, true);
                       if (*p == 0)
                           return terminar(true);
                       return pedir(poblacion, true);
                   }});
    etapas.append({true, [=](const RutasRespaldo& r) {
                       if (auto falla = unidad(avance, [&](Unidad& u) {
                               qint64 escritas = 0;
                               return u.ExportarRegsDepurar(r.ruta(poblacion),
                                                            QStringLiteral("SELECT * FROM tblPoblacion WHERE ") +
                                                                condicion,
                                                            v, escritas);
                           }))
                           return fallido(*falla, true);
                       return terminar(true, confirmarEscritos({poblacion}));
                   }});
    return etapas;
}

// ---------------------------------------------------------------- appointments

QList<EtapaDepuracion> depurarCitas(const SolicitudDepuracion& s, const Avance& avance)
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
    return {{true, [=](const RutasRespaldo&) {
                 qint64 total = 0;
                 if (auto falla = unidad(avance, [&](Unidad& u) {
                         bool bien = true;
                         total = gConexion
                                     .escalar(QStringLiteral("SELECT COUNT(1) AS TOTAL FROM tblCitas WHERE ") + condicion,
                                              v, &bien)
                                     .toLongLong();
                         if (!bien)
                             return u.fallar(kUbicacionMotor);
                         return total == 0 ||
                                u.EliminarExportados(QStringLiteral("DELETE FROM tblCitas WHERE ") + condicion, v, total);
                     }))
                     return fallido(*falla);
                 if (total == 0)
                     return terminar(false, {informacion(cumplidas
                                                             ? QStringLiteral("No existen Citas Cumplidas para depurar")
                                                             : QStringLiteral("No existen Citas Incumplidas para depurar"))});
                 AdicionarTransaccion_Usr(gNombreUsuario, cumplidas ? QStringLiteral("DEPURO CITAS CUMPLIDAS")
                                                                    : QStringLiteral("DEPURO CITAS INCUMPLIDAS"));
                 return terminar(true, {informacion(cumplidas ? QStringLiteral("Depuración de Citas Cumplidas exitosa")
                                                              : QStringLiteral("Depuración de Citas Incumplidas exitosa"))});
             }}};
}

// ---------------------------------------------------------------- service records

QList<EtapaDepuracion> depurarRips(const SolicitudDepuracion& s, const Avance& avance)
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

    // What the run answers: whether a step has purged its rows.
    const auto alguno = std::make_shared<bool>(false);
    QList<EtapaDepuracion> etapas;
    for (const Paso& p : {proc, fac}) {
        const auto n = std::make_shared<qint64>(0);
        etapas.append({false, [p, n, alguno](const RutasRespaldo&) {
                           std::optional<FalloDepuracion> fallo;
                           const auto c = contar(p.tabla + QStringLiteral(" WHERE ") + p.condicion, p.v, fallo);
                           if (!c)
                               return fallido(*fallo, *alguno);
                           if (*c == 0)
                               return terminar(*alguno, {{p.nada, Icono::Critico}});
                           *n = *c;
                           return pedir(p.descripcion, *alguno, {informacion(p.antes)});
                       }});
        etapas.append({true, [p, n, alguno, avance](const RutasRespaldo& r) {
                           if (auto falla = unidad(avance, [&](Unidad& u) {
                                   return respaldarYBorrar(u, r, p.descripcion, p.tabla, p.condicion, p.v, QString(), *n);
                               }))
                               return fallido(*falla, *alguno);
                           *alguno = true;
                           PasoDepuracion listo;
                           listo.avisos = confirmarEscritos({p.descripcion});
                           listo.avisos.append(informacion(p.despues));
                           listo.depurado = true;
                           return listo;
                       }});
    }
    return etapas;
}

}  // namespace

QString PreguntaDepuracion(const SolicitudDepuracion& s)
{
    switch (s.tipo) {
    case 2:
        return QStringLiteral("Está seguro de eliminar los usuarios pasivos ?");
    case 5:
        return QStringLiteral("Se eliminarán los registros del movimiento de insumos.\nCuyas cantidades actuales "
                              "estén en cero.\nEsta seguro de realizar la depuración del movimiento de insumos ?");
    case 99:
        return QStringLiteral("Se eliminará TOTALMENTE el Kárdex. Está seguro de realizar este proceso ?");
    default:
        return QStringLiteral("Está seguro de realizar la depuración de información?");
    }
}

QList<AvisoDepuracion> AvisosInicialesDepuracion(const SolicitudDepuracion& s)
{
    if (s.tipo != 11)
        return {};
    return {informacion(s.opcionTipo == 0
                            ? QStringLiteral("Se intentará depurar la información de Dosis aplicadas AUTOMATICA .")
                            : QStringLiteral("Se intentará depurar la información de Dosis aplicadas MANUAL."))};
}

QList<EtapaDepuracion> EtapasDepuracion(const SolicitudDepuracion& s, const Avance& avance)
{
    switch (s.tipo) {
    case 2:
        return depurarPasivos(avance);
    case 4:
        return depurarTemperaturas(s, avance);
    case 5:
        if (s.sector.isEmpty())
            return {{false, [](const RutasRespaldo&) { return rechazo(QStringLiteral("Debe seleccionar el Sector")); }}};
        return etapasSaldosCero(s, avance);
    case 6:
        return depurarProgramacion(s, avance);
    case 7:
        return depurarCitas(s, avance);
    case 10:
        return depurarRips(s, avance);
    case 11:
    case 13:
    case 14:
    case 15:
        return depurarResumen(s, avance);
    case 99:
        return etapasInicializarKardex(s, avance);
    default:
        return {};
    }
}

}  // namespace vk
