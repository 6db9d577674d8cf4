import { useTranslation } from 'react-i18next';
import { BrandWordmark, Icon, useTheme } from '../design';
import { startWindowDrag } from '../desktop';
import { HeaderIconButton } from './HeaderIconButton';
import { useContentHeight } from './useContentHeight';

export interface CapturePanelNoticeProps {
  message: string;
  onDismiss: () => void;
  /** Called with the laid-out height of the notice, so the window fits it. */
  onContentHeight: (height: number) => void;
}

/** The capture panel when a capture brought no words: one message and the close button. */
export function CapturePanelNotice({ message, onDismiss, onContentHeight }: CapturePanelNoticeProps) {
  const theme = useTheme();
  const { t } = useTranslation('share');
  const rootRef = useContentHeight(onContentHeight);

  return (
    <div
      ref={rootRef}
      data-testid="capture-panel-notice"
      role="alert"
      style={{
        flexShrink: 0,
        borderRadius: 15,
        overflow: 'hidden',
        background: theme.colors.background,
        color: theme.colors.ink,
        fontFamily: theme.fonts.base,
      }}
    >
      <header
        onPointerDown={(event) => {
          if (event.target === event.currentTarget) startWindowDrag();
        }}
        style={{ display: 'flex', alignItems: 'center', gap: 8, padding: '10px 12px' }}
      >
        <BrandWordmark fontSize={20} />
        <span style={{ flex: 1 }} onPointerDown={() => startWindowDrag()} />
        <HeaderIconButton size={30} label={t('close', { ns: 'common' })} onPress={onDismiss}>
          <Icon name="xmark" size={14} />
        </HeaderIconButton>
      </header>
      <p style={{ margin: 0, padding: '8px 16px 18px', fontSize: 14, lineHeight: 1.45 }}>{message}</p>
    </div>
  );
}
