import { useEffect, useRef, useState } from 'react';
import { useTranslation } from 'react-i18next';
import { usePreferences } from '@/api/account';
import { CenteredOverlay, Icon, useEscapeKey, useFocusTrap, useTheme, useWindowSize } from '@/design';
import { openExternalUrl } from '@/services/links';
import { resolveSaveWordsMedia } from './howToMedia';

export interface HowToVideoModalProps {
  visible: boolean;
  onClose: () => void;
}

/** Whether this page can play the how-to video itself. */
export function canPlayVideo(): boolean {
  if (typeof document === 'undefined') return false;
  try {
    return document.createElement('video').canPlayType('video/mp4') !== '';
  } catch {
    return false;
  }
}

export function howToCardSize(windowWidth: number, windowHeight: number) {
  const width = Math.min(windowWidth - 40, 900);
  return { width, height: Math.min(windowHeight - 120, 0.5625 * width + 40) };
}

export function HowToVideoOverlay({ visible, onClose }: HowToVideoModalProps) {
  const { width: windowWidth, height: windowHeight } = useWindowSize();
  const { data: preferences } = usePreferences();
  const media = resolveSaveWordsMedia(true, true, preferences?.targetLanguage);
  const [playable] = useState(canPlayVideo);

  useEffect(() => {
    if (!visible || playable) return;
    void openExternalUrl(media.videoUrl);
    onClose();
  }, [visible, playable, media.videoUrl, onClose]);

  useEscapeKey(visible && playable, onClose);
  const card = howToCardSize(windowWidth, windowHeight);

  return (
    <CenteredOverlay
      visible={visible && playable}
      onClose={onClose}
      testId="how-to-backdrop"
      zIndex={1200}
      dimColor="rgba(0, 0, 0, 0.72)"
    >
      <HowToCard active={visible && playable} width={card.width} height={card.height} videoUrl={media.videoUrl} posterUrl={media.posterUrl} onClose={onClose} />
    </CenteredOverlay>
  );
}

interface HowToCardProps {
  active: boolean;
  width: number;
  height: number;
  videoUrl: string;
  posterUrl: string;
  onClose: () => void;
}

/** The card is drawn once the overlay is present, so it holds the keyboard from its own mounting. */
function HowToCard({ active, width, height, videoUrl, posterUrl, onClose }: HowToCardProps) {
  const theme = useTheme();
  const { t } = useTranslation('common');
  const dialog = useRef<HTMLDivElement>(null);
  useFocusTrap(active, dialog, dialog);
  return (
    <div
      ref={dialog}
      role="dialog"
      aria-modal
      aria-label={t('howToVideo.title')}
      tabIndex={-1}
      onClick={(event) => event.stopPropagation()}
      style={{
        position: 'relative',
        width,
        height,
        borderRadius: 16,
        overflow: 'hidden',
        backgroundColor: theme.colors.background,
      }}
    >
      <video
        src={videoUrl}
        poster={posterUrl}
        controls
        autoPlay
        playsInline
        style={{ width: '100%', height: '100%', objectFit: 'contain', display: 'block' }}
      />
      <button
        type="button"
        aria-label={t('close', 'Close')}
        onClick={onClose}
        style={{
          position: 'absolute',
          top: 10,
          right: 10,
          width: 32,
          height: 32,
          borderRadius: 16,
          border: 'none',
          backgroundColor: theme.colors.background,
          display: 'flex',
          alignItems: 'center',
          justifyContent: 'center',
          cursor: 'pointer',
        }}
      >
        <Icon name="xmark" size={16} color={theme.colors.ink} />
      </button>
    </div>
  );
}
