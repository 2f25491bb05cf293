#pragma once
// Batch corrections of the registry, without widgets: the adequate-schedule
// verification, the rebuild of the completed-schedule summary of a month, the
// duplicated persons with the copy of doses and contraindications and the delete of
// the duplicate, the inconsistent dates with their correction, and the recount of
// the automatic applied doses from the service records.
//
// Each unit of work runs in one transaction. Nothing here shows anything but its
// failures, reported after the rollback: the messages of a run are handed back in
// an AvisosModulo and progress goes to an Avance sink; the window holds the wait
// cursor, asks its questions before the run and shows what the run handed back.
#include "Avance.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

namespace vk {
class AvisosModulo;
}

namespace vk::ModCorrecciones {

// ------------------------------------------------------------------ adequate schedules

struct GrupoVerificado {
    QString codigo;
    QString nombre;
    qint64 poblacion = 0;
    qint64 completos = 0;
};

struct ResultadoVerificacion {
    QList<GrupoVerificado> grupos;  // in the order run (group name)
    qint64 poblacion = 0;           // of the last group run
    qint64 completos = 0;
};

// Recomputes logEsquemaCompleto of the active persons of each age group of the
// adequate schedule (one group, or every group but "0114" when `grupo` is empty)
// living in the place (country, then department, then municipality), and the
// group's row of rpt_EsquemasAdecuados. One transaction per group; a failure rolls
// that group back, is reported as "ModBaseDatos(Verificar_Esquemas_Completos)" and
// ends the run (groups finished before stay). On success hands back "Actualización
// de esquemas adecuados exitosa" and writes the log line. When no adequate schedule
// is defined (for the group asked, or at all) nothing is written: the run hands back
// kGrupoSinEsquemaAdecuado or kSinEsquemasAdecuados (exclamation icon) and returns
// false. Progress: one step per group, "Grupo %v de %m %p%".
extern const QString kSinEsquemasAdecuados;
extern const QString kGrupoSinEsquemaAdecuado;
bool Verificar_Esquemas_Completos(const QString& grupo, const Avance& avance, const QString& pais,
                                  const QString& depto, const QString& mpio, ResultadoVerificacion& resultado,
                                  AvisosModulo& avisos);

// ------------------------------------------------------------------ completed-schedule summary

struct PeticionResumenEsqTer {
    QString ips;
    QString regimen;  // "" any
    QString eps;      // filters only with a regime
    int etnia = 0;    // 0 any
    int grupoPob = 0; // 0 any
    QString grupo;    // strCodGrupoEdad
    QString ano;      // "yyyy"
    QString mes;      // "MM"
};

enum class ResultadoResumen { Hecho, SinRegistros, Fallo };

// Rebuilds the completed-schedule summary of the institution, month and age group
// (all or nothing). `completos` gets the persons counted. Without matching
// procedures in the month hands back "No existen registros de vacunas en el año y
// mes seleccionado" (critical icon) and changes nothing. A failure is reported as
// "ModBaseDatos(Actualizar_ResumenEsqTer)" after the rollback.
ResultadoResumen Actualizar_ResumenEsqTer(const PeticionResumenEsqTer& p, qint64& completos, AvisosModulo& avisos,
                                          const Avance& avance = {});

// ------------------------------------------------------------------ duplicated persons

struct GrupoDuplicado {
    QVariant apellido1, apellido2, nombre1, nombre2, fechaNac;  // as stored (NULL kept)
    qint64 regs = 0;
};

struct PersonaDuplicada {
    QString tipoDoc, numDoc, direccion, telefono;
};

// The grouped query of the duplicated persons (no values), unordered.
QString ConsultaGruposDuplicados();
// The groups of persons with equal surnames, names and birth date.
bool CargarGruposDuplicados(QList<GrupoDuplicado>& grupos);
// The persons of one group (a NULL value matches NULL).
bool CargarPersonasGrupo(const GrupoDuplicado& g, QList<PersonaDuplicada>& personas);
// Empties the user's rows of tmp_Dupli and fills them from the grouped query.
bool LlenarTmpDupli(const QString& usuario);

// Copies to the destination every dose (whole row) of the source whose key
// (vaccine, type, number) it lacks; then every contraindication it lacks. Each is
// one statement; false on failure with Err() set (nothing written).
bool Pasar_Vacunas(const QString& tipoOrigen, const QString& numOrigen, const QString& tipoDestino,
                   const QString& numDestino, qint64* copiadas = nullptr);
bool Pasar_Contraindicaciones(const QString& tipoOrigen, const QString& numOrigen, const QString& tipoDestino,
                              const QString& numDestino, qint64* copiadas = nullptr);
// The person still holds a dose or contraindication whose key the other lacks.
bool TieneLoQueElOtroNo(const QString& tipo, const QString& num, const QString& tipoOtro, const QString& numOtro,
                        bool& tiene);
enum class EliminacionDuplicado {
    Eliminado,
    // The person holds (again) a dose or contraindication the other lacks: nothing
    // was deleted; the window shows its refusal.
    TieneLoQueElOtroNo,
    Fallo,  // Err() set, rolled back
};
// Deletes the duplicate in one transaction: its responsible adult (when the other
// has none), appointments and extra conglomerates move to the other; its
// contraindications, doses and person row go. The window checked that the other
// has everything this one has, but another workstation may have recorded a dose
// for this person since: the check is made again inside the transaction, with
// both persons' rows locked against such writes until the commit, and a person
// that no longer passes it is not deleted.
EliminacionDuplicado EliminarDuplicado(const QString& tipo, const QString& num, const QString& tipoOtro,
                                       const QString& numOtro);

// ------------------------------------------------------------------ inconsistent dates

// The statement of the dose-date list (kind 1 format, 2 before birth) with its values.
QString ConsultaInconsistenciasVacunas(int tipo, const QString& codPrestador, QVariantList& valores);
QString ConsultaInconsistenciasFechaNac();

// A typed date year/month/day: "" when valid, else the refusal.
QString ValidarFechaCorregida(const QString& ano, const QString& mes, const QString& dia);

// Rewrites the dose date of the person's doses of that biological, type and number.
bool CorregirFechaVacuna(const QString& tipoDoc, const QString& numDoc, const QString& codBiol,
                         const QString& codTipoApli, int numApli, const QString& fecha);
bool CorregirFechaNacimiento(const QString& tipoDoc, const QString& numDoc, const QString& fecha);

// Fills the user's rows of tmp_Inconsistencias / tmp_InconsistenciasFechaNac.
bool LlenarTmpInconsistencias(const QString& usuario, const QList<QStringList>& filas);
bool LlenarTmpInconsistenciasFechaNac(const QString& usuario, const QList<QStringList>& filas);

// ------------------------------------------------------------------ applied doses

// The recount of the automatic applied doses of the institution and month from its
// service records. It must run alone: the window refuses it while other users are
// on line and asks before it. Hands back "Dosis aplicadas recalculadas
// exitosamente", or "No existen registros de dosis aplicadas de esta prestadora y en
// este periodo" (critical, "VERIFIQUE") for a month without records. Failures are
// reported as "frmMain(mnuRecalDosis)".
bool Recalcular_DosisAplicadas(const QString& codIps, int ano, const QString& mes, AvisosModulo& avisos);

}  // namespace vk::ModCorrecciones
