#pragma once
// The vaccines due for a person: for every vaccine, type and number of the adequate
// schedule of the person's age group (tblEsquemasTer, logHistoria), the application
// that follows the highest one of that type recorded for the person, listed when the
// person's age lies in its age window and, where the schedule asks for an interval,
// enough time has passed since the person's last dose of the vaccine. Programme
// vaccines (logKEV) and complementary ones are listed apart. Nothing is written.
#include "ModUsrVacunacion.h"

#include <QDate>
#include <QList>
#include <QString>

namespace vk::ModUsrVacunacion {

// One suggested application.
struct Sugerida {
    QString codVacuna;
    QString nombreVacuna;
    QString tipo;  // "A", "D", "R"
    int numero = 0;
    bool operator==(const Sugerida&) const = default;
};

// The person as the suggestion needs it.
struct PersonaSugeridas {
    QString numDoc;
    QString tipoId;
    int edad = 0;
    QString unidad;    // "A", "M", "D" (or "1", "2", "3")
    QString sexo;      // "F", "M" or ""
    QString embarazo;  // "S", "N" or ""
    bool soloEnEmbarazo = false;  // only vaccines that may be given in pregnancy
};

struct ResultadoSugeridas {
    QString grupoEdad;  // "" when no age group fits the person
    QList<Sugerida> kev;
    QList<Sugerida> complementarias;
};

// Time elapsed since the last dose, as the suggestions count it: more than 365 days
// in years of 365 days, 31 to 365 days in months of 30 days, else days (365 days are
// still 12 months, 30 days still days).
Transcurrido TranscurridoSugeridas(qint64 dias);
// Whether `dias` since the last dose reach the interval (value and unit "D", "M", "A").
// An interval of 0 is always reached; one with another unit (or none) never is. An
// elapsed time in a larger unit than the interval's always reaches it.
bool IntervaloSugeridaCumplido(int intervalo, const QString& unidad, qint64 dias);

// The whole computation for the person on `hoy`. False on a database failure,
// reported through Mostrar_Error as "frmVac_Sugeridas(Sugerir_Vacunas)"; the lists
// hold what was found until then. An application that several schedule rows
// propose is listed once.
bool Sugerir_Vacunas(const PersonaSugeridas& persona, ResultadoSugeridas& resultado,
                     const QDate& hoy = QDate::currentDate());

}  // namespace vk::ModUsrVacunacion
