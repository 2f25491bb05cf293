#pragma once
// The load of a registered person for the vaccination window, without widgets: the row
// of tblUsuarios, the age at today (stored again, with the pregnancy), the names of the
// person's codes and the codes of the record. The window hands in its place lists and
// the one question a load may ask through ListasPersona, because what the load reads
// next depends on what those lists hold; it then shows what comes back.
#include "ModUsrVacunacion.h"
#include "NombresSql.h"
#include "RegistroVacunacion.h"

#include <QDate>
#include <QString>
#include <optional>

namespace vk {

// The lists of the person's place and insurer as the window fills them, in the order
// the load needs them, and its question.
class ListasPersona {
public:
    virtual ~ListasPersona() = default;
    // The insurers of the regime into the insurer list (CargarEPS_SegunRegimen): how
    // many there are, -1 after a failure.
    virtual int eps(const QString& pais, const QString& regimen) = 0;
    // Whether the insurer may stay with a regime it does not cover: the question's answer.
    virtual bool preguntar(const QString& texto) = 0;
    // The departments of the country, when the department list does not show `nombre`.
    virtual void deptosSiFalta(const QString& pais, const QString& nombre) = 0;
    // The lists filled by condition, `elegir` chosen; localities and areas answer how
    // many entries their list holds afterwards.
    virtual void municipios(const Condiciones& condiciones, const QString& elegir) = 0;
    virtual int localidades(const Condiciones& condiciones, const QString& elegir) = 0;
    virtual int areas(const Condiciones& condiciones, const QString& elegir) = 0;
    virtual void conglomerados(const QString& elegir) = 0;
};

// What a load gives the window to show. A name left empty leaves its list as it is.
struct PersonaCargada {
    enum class Estado {
        Fallo,         // the person's row could not be read: report `ubicacionFallo`
        NoRegistrada,  // no person has that identity
        Detenida,      // the age could not be stored (already reported)
        Cargada
    };
    Estado estado = Estado::Fallo;
    QString ubicacionFallo;

    QString tipoDoc;      // name of the identification type
    QString numDoc;
    QString pais;         // name of the country
    QString regimen;      // name of the regime; none empties the insurer list
    QString eps;          // the insurer's name to choose
    bool epsSinElegir = false;  // the insurer list ends with nothing chosen
    std::optional<QString> nomPadres, observaciones;
    QString nombre1, apellido1, nombre2, apellido2;
    QString fecNac;       // as stored ("yyyy/MM/dd"), empty without one
    std::optional<ModUsrVacunacion::Edad> edad;  // at today; none when the date gives none
    QString sexo;         // as stored
    bool embarazada = false;
    QString fum;          // as stored
    int mesesEmb = 0;
    QString depto, mpio;  // names to choose
    QString zona;         // "U", "R" or none
    QString locali, area;       // names to choose
    bool hayLocalidad = false;  // the person has a locality code (else the area list empties)
    QString direccion, telefono, fechaAct, fechaIng;
    std::optional<bool> activo;
    QString conglomerado;       // name to choose, none without a code
    QString unidadGuardada;     // strUnidadMediEdad
};

// Loads the person with that identity: the record `p` gets the person's codes as the
// window keeps them (and the globals the load has always set: gEpsMarcadaRegimen,
// gCodZona, the last computed age). `p` is left as it was when no person comes.
PersonaCargada CargarPersona(const QString& numDoc, const QString& codTipoId, PacienteActual& p,
                             ListasPersona& listas, const QDate& hoy = QDate::currentDate());

}  // namespace vk
