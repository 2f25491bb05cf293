#pragma once
// The save of the dose-detail window apart from the window: a dose typed from the
// person's paper card (historical entry) or the correction of a recorded dose. The
// window checks its boxes, asks its question and hands over what they hold; the
// save works out the age at the dose and, in one transaction, writes the dose, the
// adequate schedule and the log line. The save asks nothing and tells nothing
// itself: the outcome says what the window shows, after the transaction (a failing
// step's own report waits for the transaction's end, as everywhere).
#include "Mensajes.h"
#include "RegistroVacunacion.h"

#include <QList>
#include <QString>

namespace vk::ModUsrVacunacion {

// "7" -> "07": a day or a month as the date boxes hold it.
QString dosDigitos(const QString& s);
// The letter ("A", "M", "D") of an age unit of EdadEntre ("1" years, "2" months, "3" days).
QString letraUnidad(const QString& unidad);

struct PeticionGrabacionHistoria {
    int modo = 1;  // 1 historical entry, 2 modification of the recorded dose
    // The record to store: the vaccination window's copy of the person and the dose,
    // in a modification the stored row read again.
    RegistroVacunacionActual registro;
    // The person as the vaccination window holds them now: current age, schedule.
    PacienteActual actual;
    QString medidaEdad;         // unit of the current age
    QString sexo, embarazada;   // for the person's own age group
    // What the window's lists and boxes hold, and the codes of the names they show.
    QString vacuna;  // the vaccine's name, as the log line names it
    QString vacunador, codVacunador, observaciones, codVia, codSitio, laboratorio, codLab, lote;
    // Historical entry: the chosen vaccine and biological.
    QString codVacuna, codBiol;
    // Modification: the key of the dose as stored.
    QString claveVacuna, claveTipo;
    int claveNumero = 0;
    // The place and institution of the dose.
    QString codPais, codDepto, codMpio, codIPS;
    QString fecha;           // typed, "yyyy/MM/dd"
    QString fechaOriginal;   // modification: the stored date
    QString usuario;         // who is logged as doing it
};

struct AvisoHistoria {
    QString texto;
    Icono icono = Icono::Informacion;
    QString titulo;
};

struct ResultadoGrabacionHistoria {
    enum class Estado {
        Grabada,      // committed
        FaltanDatos,  // a required value is missing: nothing written
        Fallo,        // rolled back; Err() holds the reason, `ubicacion` where to report it
    };
    Estado estado = Estado::Fallo;
    RegistroVacunacionActual registro;  // as stored (last update, adequate schedule)
    // What the save worked out, kept by the window.
    QString codBiol;
    int edad = 0;
    QString medidaEdad;  // "A", "M", "D" or ""
    QString ubicacion;
    QList<AvisoHistoria> avisos;  // to show, in this order, once the save is over
};

ResultadoGrabacionHistoria GrabarDosisHistoria(const PeticionGrabacionHistoria& p);

}  // namespace vk::ModUsrVacunacion
