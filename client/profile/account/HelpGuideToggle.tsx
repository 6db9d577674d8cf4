import { useTranslation } from 'react-i18next';
import { usePreferences, useUpdatePreferenceMutation } from '@/api/account';
import { useTapFeedback } from '@/components';
import { EngravedSwitch, Icon, typography, useTheme } from '@/design';
import { useHelpGuideSessionStore } from '@/stores';
import { SettingRow, SwitchButton } from '../parts';

/** Turns the guided tours on or off; turning them on again forgets every completed tour. */
export function HelpGuideToggle({ compact = false }: { compact?: boolean }) {
  const { t } = useTranslation('profile');
  const theme = useTheme();
  const { data: preferences } = usePreferences();
  const mutation = useUpdatePreferenceMutation();
  const tap = useTapFeedback();
  const on = preferences?.helpGuideEnabled !== false;
  const toggle = () => {
    tap();
    // Tours skipped on this page come back with the guide, not only after a reload.
    if (!on) useHelpGuideSessionStore.getState().clearSkipped();
    mutation.mutate(on ? { helpGuideEnabled: false } : { helpGuideEnabled: true, completedTours: [] });
  };
  const label = t('accountCard.helpGuide.label');
  // Until the stored choice is known the switch would only show a default as the learner's.
  if (!preferences) return null;

  if (compact) {
    return (
      <button
        type="button"
        role="switch"
        aria-checked={on}
        aria-label={label}
        onClick={toggle}
        style={{ display: 'flex', alignItems: 'center', gap: 8, width: '100%', background: 'none', border: 'none', padding: '8px 0', cursor: 'pointer', fontFamily: theme.fonts.base, color: theme.colors.inkMuted }}
      >
        <Icon name="circle-question" size={12} />
        <span style={{ flex: 1, textAlign: 'left', fontSize: 11, fontWeight: typography.weight.black, letterSpacing: 2, opacity: on ? 1 : 0.5 }}>
          {t('accountCard.helpGuide.compactLabel')}
        </span>
        <EngravedSwitch on={on} width={36} height={20} knobSize={14} />
      </button>
    );
  }
  return (
    <SettingRow
      icon="circle-question"
      label={label}
      description={t('accountCard.helpGuide.description')}
      active={on}
      control={<SwitchButton on={on} label={label} onToggle={toggle} />}
    />
  );
}
