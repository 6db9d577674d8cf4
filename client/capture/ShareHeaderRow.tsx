import { useTranslation } from 'react-i18next';
import { Icon, SheetTitle, useTheme } from '../design';
import { HeaderIconButton } from './HeaderIconButton';

/** "QUILLO AI" with a close button: the top row of the share screen and of the share sheet. */
export function ShareHeaderRow({ onClose }: { onClose: () => void }) {
  const theme = useTheme();
  const { t } = useTranslation('share');
  return (
    <div style={{ display: 'flex', alignItems: 'center', justifyContent: 'space-between', padding: '12px 0', color: theme.colors.ink }}>
      <SheetTitle style={{ fontSize: 13, letterSpacing: 1, fontWeight: 700 }}>{t('header')}</SheetTitle>
      <HeaderIconButton size={32} label={t('close', { ns: 'common' })} onPress={onClose}>
        <Icon name="xmark" size={16} />
      </HeaderIconButton>
    </div>
  );
}
