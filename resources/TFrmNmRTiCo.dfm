inherited FrmNmRTiCo: TFrmNmRTiCo
  Caption = 'GESTION ADMON. REC. HUMANOS - N'#243'mina - Reporte de Grupos de Conceptos Por Valor y Cantidad'
  ClientHeight = 485
  inherited GridPanel1: TGridPanel
    inherited PnlMenu: TPanel
      inherited cmbEmpresa: TMsCmbCodigo
        Top = 17
      end
      inherited NotasMorvex: TMNotas
        Top = 17
        TituloForma = 'Reporte de Grupos de Conceptos por Valos y Cantidad'
        Forma = 'FrmNmDORVA'
      end
    end
  end
  inherited PnlFrmPrncpal: TPanel
    Height = 422
    inherited Panel2: TPanel
      Height = 420
      inherited ScBFrm: TScrollBox
        Height = 386
        inherited Label1: TLabel
          Left = 175
          Top = 238
        end
        inherited EdtTitulo: TEdit
          Left = 174
          Top = 253
          Width = 187
          TabOrder = 9
        end
        inherited DBGFrm: TMorvexDBgrid
          Left = 78
          Top = 162
          Width = 512
          Height = 159
          TabOrder = 1
          Columns = <
            item
              FieldName = 'COD_EMPL'
            end
            item
              FieldName = 'NRO_CONT'
            end
            item
              FieldName = 'TIP_SALA'
            end
            item
              FieldName = 'COD_TNOM'
            end
            item
              FieldName = 'COD_CENP'
            end
            item
              FieldName = 'COD_GRUC'
            end
            item
              FieldName = 'COD_CONC'
            end
            item
              FieldName = 'COD_ACUM'
            end
            item
              FieldName = 'NUM_CUOT'
            end
            item
              FieldName = 'TIP_NOMI'
            end
            item
              FieldName = 'MES_ACUM'
            end
            item
              FieldName = 'PER_ACUM'
            end
            item
              FieldName = 'NUM_DIAS'
            end
            item
              FieldName = 'FEC_INIC'
            end
            item
              FieldName = 'FEC_FINA'
            end
            item
              FieldName = 'CAN_ACUM'
            end
            item
              FieldName = 'VAL_ACUM'
            end
            item
              FieldName = 'VAL_TOTA'
            end
            item
              FieldName = 'NUM_DIAR'
            end
            item
              FieldName = 'VAL_REAL'
            end
            item
              FieldName = 'COD_ARBO'
            end
            item
              FieldName = 'IDE_ARBO'
            end
            item
              FieldName = 'COD_CCOS'
            end
            item
              FieldName = 'COD_NIV1'
            end
            item
              FieldName = 'COD_NIV2'
            end
            item
              FieldName = 'COD_NIV3'
            end
            item
              FieldName = 'COD_NIV4'
            end
            item
              FieldName = 'COD_NIV5'
            end
            item
              FieldName = 'COD_NIV6'
            end
            item
              FieldName = 'COD_NIV7'
            end>
        end
        inherited PnlOkCancel: TPanel
          Left = 84
          Top = 335
          inherited DBQbe1: TMSDBQbe
            Tag = 1
            SQLUpperCase = True
          end
          inherited BitBtnImprimir: TBitBtn
            OnClick = BitBtnProceso
          end
          inherited BitBtnPrelimin: TBitBtn
            OnClick = BitBtnProceso
          end
        end
        object LblNroReg: TLabel
          Left = 80
          Top = 147
          Width = 50
          Height = 14
          Caption = 'LblNroReg'
        end
        object Panel1: TPanel
          Left = 24
          Top = -3
          Width = 531
          Height = 61
          BevelOuter = bvNone
          TabOrder = 2
        end
        object RBFuente: TRadioGroup
          Left = 79
          Top = 2
          Width = 161
          Height = 57
          Caption = '  Fuente de Informaci'#243'n  '
          ItemIndex = 0
          Items.Strings = (
            'Acumulados'
            'Pren'#243'mina')
          TabOrder = 8
          OnClick = RBFuenteClick
        end
        object GroupBox1: TGroupBox
          Left = 264
          Top = 0
          Width = 324
          Height = 59
          Caption = '  Rango de Fecha  '
          TabOrder = 4
          object Label2: TLabel
            Left = 24
            Top = 17
            Width = 31
            Height = 14
            Caption = 'Desde'
            FocusControl = DBEdtfec_inic
          end
          object Label3: TLabel
            Left = 193
            Top = 17
            Width = 28
            Height = 14
            Caption = 'Hasta'
            FocusControl = DBEdtfec_fina
          end
          object DBEdtfec_inic: TDBEdit
            Left = 23
            Top = 32
            Width = 64
            Height = 22
            DataField = 'fec_inic'
            DataSource = DtmNmRTiCo.DtsCaptura
            TabOrder = 0
          end
          object MsFecha1: TMsFecha
            Left = 97
            Top = 31
            Width = 22
            Height = 23
            Hint = 'Fecha'
            ShowHint = True
            Flat = True
            GlyphResource = 'Fecha'
            NumGlyphs = 2
            DatField = 'fec_inic'
            DataSource = DtmNmRTiCo.DtsCaptura
          end
          object DBEdtfec_fina: TDBEdit
            Left = 192
            Top = 32
            Width = 64
            Height = 22
            DataField = 'fec_fina'
            DataSource = DtmNmRTiCo.DtsCaptura
            TabOrder = 1
          end
          object MsFecha2: TMsFecha
            Left = 266
            Top = 32
            Width = 22
            Height = 23
            Hint = 'Fecha'
            ShowHint = True
            Flat = True
            GlyphResource = 'Fecha'
            NumGlyphs = 2
            DatField = 'fec_fina'
            DataSource = DtmNmRTiCo.DtsCaptura
          end
        end
        object GroupBox2: TGroupBox
          Left = 78
          Top = 59
          Width = 326
          Height = 86
          Caption = '  Grupo de Conceptos  '
          TabOrder = 5
          object ListBox1: TMsListCodigo
            Left = 2
            Top = 16
            Width = 276
            Height = 66
            Style = lbOwnerDrawFixed
            ItemHeight = 14
            MultiSelect = True
            TabOrder = 0
            OnDrawItem = ListBox1DrawItem
          end
        end
        object GroupBox3: TGroupBox
          Left = 423
          Top = 59
          Width = 166
          Height = 92
          Caption = '  Opciones  '
          TabOrder = 7
          object CBValor: TCheckBox
            Left = 26
            Top = 33
            Width = 97
            Height = 17
            Caption = '&Valor'
            Checked = True
            TabOrder = 0
          end
          object CBCant: TCheckBox
            Left = 26
            Top = 49
            Width = 97
            Height = 17
            Caption = '&Cantidad'
            Checked = True
            TabOrder = 1
          end
          object ChkBxResumido: TCheckBox
            Left = 26
            Top = 16
            Width = 71
            Height = 17
            Caption = 'Resumido'
            TabOrder = 2
          end
          object ChkExportarAExcel: TCheckBox
            Left = 26
            Top = 69
            Width = 97
            Height = 17
            Caption = 'Exportar a Excel'
            TabOrder = 3
          end
        end
        object ListBox2: TListBox
          Left = 596
          Top = 216
          Width = 121
          Height = 97
          ItemHeight = 14
          TabOrder = 10
          Visible = False
        end
        object ListBox11: TListBox
          Left = 368
          Top = 75
          Width = 276
          Height = 66
          ItemHeight = 14
          MultiSelect = True
          Sorted = True
          TabOrder = 11
          Visible = False
        end
      end
      inherited PnlStatus: TPanel
        Top = 392
      end
    end
  end
  inherited MnPrincipal: TMainMenu
    inherited Archivo1: TMenuItem
      inherited PresentacinPreliminar1: TMenuItem
        OnClick = BitBtnProceso
      end
      inherited PrepararPgina1: TMenuItem
        OnClick = PrepararPgina1Click
      end
      inherited Imprimir1: TMenuItem
        OnClick = BitBtnProceso
      end
    end
  end
  inherited DtsFrm: TDataSource
    OnDataChange = DtsFrmDataChange
  end
  inherited DCOMCnction: SDCOMConnection
    ServerGUID = '{6F1E2B3A-9C4D-4E21-8B7A-3D5C9E0F1A24}'
    ServerName = 'MNmDorva.MNmDorvaDmr'
  end
end
