import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { AppBottomSheet, Icon, SheetTitle, typography, useTheme, useWindowSize } from '@/design';
import { useErrorText } from '@/components';
import { notifyAction } from '@/services/dialogs';
import type { VocabularyRow } from '../rows';
import { exportAndShare } from './exportAndShare';
import { EXPORT_OPTIONS, type ExportFormat } from './exportFormats';

export interface VocabularyExportSheetProps {
  visible: boolean;
  onClose: () => void;
  items: readonly VocabularyRow[];
}

/** The four export formats for the selected words; busy while one runs, closed when it is handed over. */
export function VocabularyExportSheet({ visible, onClose, items }: VocabularyExportSheetProps) {
  const theme = useTheme();
  const { t } = useTranslation('vocabulary');
  const errorText = useErrorText();
  const { height } = useWindowSize();
  const [busy, setBusy] = useState(false);

  const run = async (format: ExportFormat) => {
    setBusy(true);
    try {
      await exportAndShare(format, items);
      onClose();
    } catch (error) {
      notifyAction({ title: t('export.failedAlert.title'), message: errorText(error) });
    } finally {
      setBusy(false);
    }
  };

  return (
    <AppBottomSheet visible={visible} onClose={onClose} snapPoints={[0.5 * height, 0.8 * height]}>
      <div data-testid="export-sheet" style={{ padding: '12px 24px 24px', fontFamily: theme.fonts.base }}>
        <SheetTitle as="h2" style={{ margin: '0 0 16px', fontSize: typography.size.title, fontWeight: typography.weight.black, color: theme.colors.ink }}>
          {t(items.length === 1 ? 'export.titleOne' : 'export.titleOther', { count: items.length })}
        </SheetTitle>
        {EXPORT_OPTIONS.map((option, index) => (
          <button
            key={option.key}
            type="button"
            data-export-format={option.key}
            disabled={busy}
            onClick={() => void run(option.key)}
            style={{
              width: '100%',
              display: 'flex',
              alignItems: 'center',
              gap: 16,
              padding: '14px 4px',
              background: 'none',
              border: 'none',
              borderTop: index === 0 ? 'none' : `0.5px solid ${theme.colors.inkFaint}`,
              cursor: busy ? 'default' : 'pointer',
              opacity: busy ? 0.5 : 1,
              textAlign: 'left',
              fontFamily: theme.fonts.base,
              color: theme.colors.ink,
            }}
          >
            <Icon name={option.icon} size={22} />
            <span style={{ display: 'flex', flexDirection: 'column', gap: 2, minWidth: 0 }}>
              <span style={{ fontSize: typography.size.body, fontWeight: typography.weight.bold }}>{t(option.labelKey)}</span>
              <span style={{ fontSize: typography.size.caption, color: theme.colors.inkMuted }}>{t(option.descriptionKey)}</span>
            </span>
          </button>
        ))}
      </div>
    </AppBottomSheet>
  );
}
