#pragma once
// The person and the dose being entered in the vaccination window, as plain data.
// The window copies its controls and shared values into these structs and back;
// the rules engine reads and fills them and never touches a widget.
// Members keep the names of the controls and shared values they stand for, so the
// copy in the window is one line per control. Text boxes and list texts are
// QString; option buttons and check boxes are bool; control arrays are arrays
// indexed like the controls.
#include <QString>
#include <QStringList>
#include <array>

namespace vk {

struct PacienteActual {
    // Identification
    QString cmbTipoDoc;       // name of the ID type
    QString cmbCodTipoDoc;    // its code (the hidden code list)
    QString txtDocIdentidad;  // document number
    QString txtNombre1, txtNombre2, txtApellido1, txtApellido2;
    // Birth date as typed, day, month and year in three boxes.
    QString txtDia_Nac, txtMes_Nac, txtAno_Nac;
    QString txtEdad;          // age value shown
    QString lbl_MediEdad;     // "Año(s)", "Mes(es)" or "Día(s)"
    bool optM = false;        // "Masculino"
    bool optF = false;        // "Femenino"
    QString txtNomPadres;
    QString txtObserva;

    // Pregnancy ("¿ Gestante ?")
    bool optSI = false;
    bool optNO = false;
    QString txtDia_FUM, txtMes_FUM, txtAno_FUM;  // "Fecha inicio embarazo"
    QString txtMesesEmb;
    QString txtTrimestre;

    // Residence
    QString cmbPais, cmbDepto;
    QString cmbMpio, cmbCodMpio;
    QString cmbLocali, cmbCodLocali;
    QString cmbArea, cmbCodArea;
    bool optUrbana = false;
    bool optRural = false;
    QString txtDireccion;
    QString txtTelefono;

    // Social security
    QString cmbTipoUsuario;    // regime ("Régimen")
    QString cmbEPS, cmbCodEPS; // insurer ("Administradora")

    // Other
    QString cmbConglomerado, cmbCodConglomerado;
    QString cmbEtnia;
    QString cmbGrupoPob;
    std::array<bool, 2> optEsquema{};  // [0] "SI", [1] "NO": adequate schedule for the age
    bool chk_UsrActivo = false;        // "Usuario Activo"
    QString txtFechaIng;               // "Fecha Ingreso"
    QString txtFechaAct;               // "Fecha Ultima Actualización", "yyyy/MM/dd"

    // Person summaries on tabs 1 to 3 (index 0 on tab 1, 1 on tab 2, 2 on tab 3).
    std::array<QString, 3> txtIdUsr;
    std::array<QString, 3> txtNomUsr;
    std::array<QString, 3> txtEdadUsr;
    std::array<QString, 3> txtSexoUsr;
    std::array<QString, 3> txtMesesE;
    std::array<bool, 3> optSI_R{};
    std::array<bool, 3> optNO_R{};
    QString lblMedi_Edad_R;  // age unit on tab 1
    QString lblMedi_Edad_H;  // on tab 2
    QString lblMedi_Edad;    // on tab 3

    // Shared values of the current person
    QString gCodTipoId;      // ID type in force
    QString gNumDocAnt;      // identification as loaded
    QString gCodTipoIdAnt;
    QString gUsrCodPais, gUsrCodRegion, gUsrCodDepto, gUsrCodSubReg, gUsrCodMpio, gUsrCodLocali;
    QString gCodArea;
    QString gUsrZona;        // "U" urban, "R" rural
    QString gCodTipoUsr;     // regime
    QString gCodAdmin;       // insurer in force, may be empty
    QString gCodAdminAnt;    // insurer as stored
    QString gUsrSexo;        // "F" or "M"
    QString gCodConglomerado;
    int gCodEtnia = 0;       // 0 for none
    int gCodGrupoPob = 0;    // 0 for none
    QString gCodGrupoEdadUsr;
    bool gUsrModificado = false;  // a person stored in tblUsuarios is loaded
    // Text a list showed when filled or focused; its LostFocus compares with it.
    QString gAntTipoUsuario, gAntDepto, gAntDepto_R, gAntMpio, gAntMpio_R, gAntLocali, gAntArea;

    // The birth date boxes joined as "yyyy/MM/dd" (one-digit day and month padded).
    QString fechaNacimiento() const;
    // Writes a "yyyy/MM/dd" text back into the three birth date boxes.
    void ponerFechaNacimiento(const QString& fecha);
};

struct DosisActual {
    // Place of application
    QString cmbDepto_R, cmbMpio_R, cmbIPS_R;
    QString gCodPais_R, gCodRegion_R, gCodDepto_R, gCodSubReg_R, gCodMpio_R;
    QString gCodIPS_R;
    QString strNitIPS;

    // The vaccine of the dose ("Vacuna")
    QString cmbVacuna_Aplic;
    QString cmbCodVacuna;

    // Application panel
    bool fraAplica = false;  // the panel is shown
    QString txtNumFac;       // "Nro.factura"
    QString txtVrProc = QStringLiteral("0");  // "Vr.procedimiento"
    QString cmbVacunador;
    QString cmbAmbito, cmbCodAmbito;
    QString txtDia_Aplica, txtMes_Aplica, txtAno_Aplica;  // date of application as typed
    QString txtDosis_R;      // application number shown
    QString lbl_Dosis = QStringLiteral("Dosis");  // "R.Nacido", "Dosis" or "Refuerzo"
    QString cmbVia;
    QString cmbSitioAplica;
    QStringList grdDosis;    // dates of earlier applications
    QString txtLoteBiol;
    bool optOficial_B = false, optPrivado_B = false;
    QString txtLoteJer;
    bool optOficial_J = false, optPrivado_J = false;

    // Shared values of the dose
    int gModoAplicacion = 0;             // 1 new dose, 2 a recorded dose modified, 0 none
    bool gAplicacionHistorica = false;   // applied here (true) or typed from the card (false)
    bool gAplicacionConLote = false;     // the dose went through the kardex
    QString gAplTipoApli;                // "A", "D", "R"
    int gAplNumApli = 0;
    QString gAplCodVacunaReg;            // vaccine of the dose
    QString gAplCodBiolReg;              // biological of the dose
    QString gAplCodBiol;                 // procedure code of the biological
    QString gAplNomVacunador, gAplCodVacunador;
    QString gAplCodVia, gAplCodSitio;
    QString gCodJeringa;
    QString gAplCodLote;
    QString gAplCodLab, gAplNomLab;
    QString gAplObservaciones;
    QString gHisLoteJer, gHisCodLabJer, gHisNomLabJer;
    QString strLoteJeringa;              // syringe lot for the stock discharge
    QString gCodLabJeringa;              // syringe producer for the stock discharge
    QString gHisSectorJer, gHisSectorBiol;  // "O" official, "P" non-official
    QString gCodAmbito;
    // Age at the date of application: value and unit letter "A", "M", "D".
    int gEdadResumen = 0;
    QString gUnidadEdadResumen;

    // The date of application boxes joined as "yyyy/MM/dd".
    QString fechaAplicacion() const;
};

struct RegistroVacunacionActual {
    PacienteActual paciente;
    DosisActual dosis;
};

}  // namespace vk
