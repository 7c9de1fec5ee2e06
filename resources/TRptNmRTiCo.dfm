inherited RptNmRTiCo: TRptNmRTiCo
  Caption = 'RptNmRTiCo'
  inherited QCKReporte: TQuickRep
    Page.PaperSize = Legal
    Page.Orientation = poLandscape
    Page.Width = 355.6
    Page.Length = 215.9
    DataSet = DtmNmRTiCo.QryAgrupado
    inherited PageHeaderBand1: TQRBand
      Width = 335.5
      BeforePrint = PageHeaderBand1BeforePrint
    end
    inherited ColumnHeaderBand1: TQRBand
      Width = 335.5
      BeforePrint = ColumnHeaderBand1BeforePrint
      inherited QRShpLineaSuperior: TQRShape
        Width = 231
      end
      inherited QRShpLineaInferior: TQRShape
        Width = 231
      end
      inherited QRLblACT_USUA: TQRLabel
        Left = 246.6
      end
      inherited QRLblACT_HORA: TQRLabel
        Left = 266.4
      end
      inherited QRLblACT_ESTA: TQRLabel
        Left = 300.3
      end
      object QRLabel20: TQRLabel
        Left = 8.2
        Top = 3.4
        Width = 22
        Height = 3.4
        Alignment = taLeftJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'C'#243'digo Empleado'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object Columna1: TQRLabel
        Left = 70.6
        Top = 4.5
        Width = 26.5
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = False
        Color = clWhite
        Transparent = False
        Caption = 'Columna1'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object Columna2: TQRLabel
        Left = 97.1
        Top = 4.5
        Width = 26.5
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = False
        Color = clWhite
        Transparent = False
        Caption = 'Columna2'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object Columna3: TQRLabel
        Left = 123.3
        Top = 4.5
        Width = 26.5
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = False
        Color = clWhite
        Transparent = False
        Caption = 'Columna3'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object Columna4: TQRLabel
        Left = 149.8
        Top = 4.5
        Width = 26.5
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = False
        Color = clWhite
        Transparent = False
        Caption = 'Columna4'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object Columna5: TQRLabel
        Left = 176.7
        Top = 4.5
        Width = 26.5
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = False
        Color = clWhite
        Transparent = False
        Caption = 'Columna5'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object Columna6: TQRLabel
        Left = 203.7
        Top = 4.5
        Width = 26.5
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = False
        Color = clWhite
        Transparent = False
        Caption = 'Columna6'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
    end
    inherited DetailBand1: TQRBand
      Width = 335.5
      Height = 5
      BeforePrint = DetailBand1BeforePrint
      inherited QRDBTxtACT_USUA: TQRDBText
        Left = 246.1
      end
      inherited QRDBTxtACT_HORA: TQRDBText
        Left = 265.9
      end
      inherited QRDBTxtACT_ESTA: TQRDBText
        Left = 300.3
      end
    end
    inherited SummaryBand1: TQRBand
      Width = 335.5
      Height = 14.3
      BeforePrint = SummaryBand1BeforePrint
      AfterPrint = SummaryBand1AfterPrint
      inherited QRLblRegistros: TQRLabel
        Top = 7.7
      end
      inherited QRSysDatRegistros: TQRSysData
        Top = 7.7
      end
      object QRLabel8: TQRLabel
        Left = 5.6
        Top = 1.3
        Width = 11
        Height = 3.8
        Alignment = taLeftJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'TOTAL'
        Font.Name = 'Arial'
        Font.Size = 9
        Font.Style = [fsBold]
      end
      object Total1: TQRLabel
        Left = 81.5
        Top = 1.3
        Width = 14
        Height = 3.8
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Total1'
        Font.Name = 'Arial'
        Font.Size = 9
        Font.Style = [fsBold]
      end
      object Total2: TQRLabel
        Left = 107.9
        Top = 1.3
        Width = 14
        Height = 3.8
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Total2'
        Font.Name = 'Arial'
        Font.Size = 9
        Font.Style = [fsBold]
      end
      object Total3: TQRLabel
        Left = 134.1
        Top = 1.3
        Width = 14
        Height = 3.8
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Total3'
        Font.Name = 'Arial'
        Font.Size = 9
        Font.Style = [fsBold]
      end
      object Total4: TQRLabel
        Left = 159.8
        Top = 1.3
        Width = 14
        Height = 3.8
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Total4'
        Font.Name = 'Arial'
        Font.Size = 9
        Font.Style = [fsBold]
      end
      object Total5: TQRLabel
        Left = 187.1
        Top = 1.3
        Width = 14
        Height = 3.8
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Total5'
        Font.Name = 'Arial'
        Font.Size = 9
        Font.Style = [fsBold]
      end
      object TotalT: TQRLabel
        Left = 214.6
        Top = 1.3
        Width = 14
        Height = 3.8
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'TotalT'
        Font.Name = 'Arial'
        Font.Size = 9
        Font.Style = [fsBold]
      end
    end
    inherited PageFooterBand1: TQRBand
      Width = 335.5
    end
    object QRGrpCod_Empl: TQRGroup
      BandType = rbGroupHeader
      Width = 335.5
      Height = 5.3
      Color = clWhite
      Expression = 'QryAgrupado.COD_TGRU'
      FooterBand = QRBndFoo_Grup_Tip
      Master = QCKReporte
      ForceNewPage = True
      ReprintOnNewPage = False
      BeforePrint = QRGrpCod_EmplBeforePrint
      object QRLabel21: TQRLabel
        Left = 0.8
        Top = 1.1
        Width = 20
        Height = 3.4
        Alignment = taLeftJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Tipo de Grupo'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
      end
      object QRDBText5: TQRDBText
        Left = 24.6
        Top = 1.1
        Width = 10
        Height = 3.4
        Alignment = taLeftJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        DataSet = DtmNmRTiCo.QryAgrupado
        DataField = 'COD_TGRU'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
      end
      object QRLabel22: TQRLabel
        Left = 45.8
        Top = 1.1
        Width = 40
        Height = 3.4
        Alignment = taLeftJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'QRLabel22'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
      end
    end
    object QRGrpTipo: TQRGroup
      BandType = rbGroupHeader
      Width = 335.5
      Height = 6.3
      Color = clWhite
      Expression = 'QryAgrupado.COD_CCOS'
      FooterBand = QRBndFoo_Gru_Cco
      Master = QCKReporte
      ReprintOnNewPage = False
      BeforePrint = QRGrpTipoBeforePrint
      AfterPrint = QRGrpTipoAfterPrint
      object QRLabel9: TQRLabel
        Left = 4.2
        Top = 2.9
        Width = 22
        Height = 3
        Alignment = taLeftJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Centro de Costo :'
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsBold]
      end
      object QRDBText6: TQRDBText
        Left = 31.6
        Top = 2.9
        Width = 10
        Height = 3
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        DataSet = DtmNmRTiCo.QryAgrupado
        DataField = 'COD_CCOS'
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsBold]
      end
      object QRDBText7: TQRDBText
        Left = 50.8
        Top = 2.9
        Width = 60
        Height = 3
        Alignment = taLeftJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        DataSet = DtmNmRTiCo.QryAgrupado
        DataField = 'DtfNmbCcost'
        Font.Name = 'Arial'
        Font.Size = 7
        Font.Style = [fsBold]
      end
    end
    object QRGroup1: TQRGroup
      BandType = rbGroupHeader
      Width = 335.5
      Height = 4.5
      Color = clWhite
      Expression = 'QryAgrupado.COD_EMPL'
      FooterBand = QRBndFoo_Gru_Empl
      Master = QCKReporte
      ReprintOnNewPage = False
      BeforePrint = QRGroup1BeforePrint
    end
    object QRBndFoo_Gru_Empl: TQRBand
      BandType = rbGroupFooter
      Width = 335.5
      Height = 4.2
      Color = clWhite
      BeforePrint = QRBndFoo_Gru_EmplBeforePrint
      AfterPrint = QRBndFoo_Gru_EmplAfterPrint
      object QRDBText2: TQRDBText
        Left = 6.6
        Top = 0.3
        Width = 16
        Height = 3.4
        Alignment = taLeftJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        DataSet = DtmNmRTiCo.QryAgrupado
        DataField = 'COD_EMPL'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object QRLabel7: TQRLabel
        Left = 25.1
        Top = 0.3
        Width = 42.9
        Height = 3.4
        Alignment = taLeftJustify
        AutoSize = False
        Color = clWhite
        Transparent = False
        Caption = 'QRLabel7'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object Valor1: TQRLabel
        Left = 81.5
        Top = 0.3
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Valor1'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object Valor2: TQRLabel
        Left = 107.9
        Top = 0.3
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Valor2'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object Valor3: TQRLabel
        Left = 134.1
        Top = 0.3
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Valor3'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object Valor4: TQRLabel
        Left = 159.8
        Top = 0.3
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Valor4'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object Valor5: TQRLabel
        Left = 187.1
        Top = 0.3
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Valor5'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object Valor6: TQRLabel
        Left = 214.6
        Top = 0.3
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Valor6'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
    end
    object QRBndFoo_Gru_Cco: TQRBand
      BandType = rbGroupFooter
      Width = 335.5
      Height = 9.8
      Color = clWhite
      BeforePrint = QRBndFoo_Gru_CcoBeforePrint
      object QRLabel10: TQRLabel
        Left = 5.6
        Top = 3.4
        Width = 38
        Height = 3.4
        Alignment = taLeftJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Total  por Ctro. de Costo :'
        Font.Name = 'MS Sans Serif'
        Font.Size = 8
        Font.Style = []
      end
      object TotalCC1: TQRLabel
        Left = 81.5
        Top = 3.4
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'TotalCC1'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object TotalCC2: TQRLabel
        Left = 107.9
        Top = 3.4
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'TotalCC2'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object TotalCC3: TQRLabel
        Left = 134.1
        Top = 3.4
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'TotalCC3'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object TotalCC4: TQRLabel
        Left = 159.8
        Top = 3.4
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'TotalCC4'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object TotalCC5: TQRLabel
        Left = 187.1
        Top = 3.4
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'TotalCC5'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
      object TotalCC6: TQRLabel
        Left = 214.6
        Top = 3.4
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'TotalCC6'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = []
      end
    end
    object QRBndFoo_Grup_Tip: TQRBand
      BandType = rbGroupFooter
      Width = 335.5
      Height = 9.8
      Color = clWhite
      BeforePrint = QRBndFoo_Grup_TipBeforePrint
      AfterPrint = QRBndFoo_Grup_TipAfterPrint
      object QRLabel23: TQRLabel
        Left = 5.6
        Top = 2.6
        Width = 24
        Height = 3.4
        Alignment = taLeftJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'Total  por Tipo :'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
      end
      object SubTotal1: TQRLabel
        Left = 81.5
        Top = 2.6
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'SubTotal1'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
      end
      object SubTotal2: TQRLabel
        Left = 107.9
        Top = 2.6
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'SubTotal2'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
      end
      object SubTotal3: TQRLabel
        Left = 134.1
        Top = 2.6
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'SubTotal3'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
      end
      object SubTotal4: TQRLabel
        Left = 159.8
        Top = 2.6
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'SubTotal4'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
      end
      object SubTotal5: TQRLabel
        Left = 187.1
        Top = 2.6
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'SubTotal5'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
      end
      object SubTotalT: TQRLabel
        Left = 214.6
        Top = 2.6
        Width = 14
        Height = 3.4
        Alignment = taRightJustify
        AutoSize = True
        Color = clWhite
        Transparent = False
        Caption = 'SubTotalT'
        Font.Name = 'Arial'
        Font.Size = 8
        Font.Style = [fsBold]
      end
    end
  end
end
