import { useState } from 'react';
import { useTranslation } from 'react-i18next';
import { HowToVideoModal } from '@/components';
import { CardLabel, Icon, typography, useBoxSize, useTheme, useWindowSize } from '@/design';
import { PressableCard } from './PressableCard';

export interface SectionEmptyCardProps {
  accentIndex: number;
  height: number;
  message: string;
  testId?: string;
}

const TALL_CARD = 140;

/** A section with nothing to show: says what will appear and opens the how-to video. */
export function SectionEmptyCard({ accentIndex, height, message, testId }: SectionEmptyCardProps) {
  const theme = useTheme();
  const { t } = useTranslation('dashboard');
  const { width: windowWidth } = useWindowSize();
  const { ref, size } = useBoxSize<HTMLDivElement>();
  const [videoOpen, setVideoOpen] = useState(false);
  const tone = theme.cardTone(theme.accentAt(accentIndex).fill);
  const tall = height >= TALL_CARD;
  const messageWidth = Math.max((size?.width ?? windowWidth) - 56, 120);
  return (
    <>
      <PressableCard
        cardRef={ref}
        testId={testId}
        onPress={() => setVideoOpen(true)}
        style={{
          ...tone.surface,
          ...theme.cardShadow(theme.colors.shadow, 4, 0.9),
          flex: 1,
          minWidth: 0,
          overflow: 'hidden',
          height,
          borderRadius: 20,
          padding: '0 16px',
          display: 'flex',
          flexDirection: 'column',
          alignItems: 'center',
          justifyContent: 'center',
        }}
      >
        {tall ? <Icon name="circle-play" solid size={44} color={tone.ink} opacity={0.32} style={{ marginBottom: 14 }} /> : null}
        <CardLabel
          text={message}
          fontSize={typography.size.caption}
          fontWeight={typography.weight.medium}
          opacity={0.8}
          color={tone.ink}
          width={messageWidth}
          align="middle"
        />
        <span
          style={{
            marginTop: tall ? 12 : 6,
            fontFamily: theme.fonts.base,
            fontSize: typography.size.micro,
            fontWeight: 900,
            letterSpacing: typography.tracking.wide,
            color: tone.ink,
          }}
        >
          {t('sectionEmpty.action')}
        </span>
      </PressableCard>
      <HowToVideoModal visible={videoOpen} onClose={() => setVideoOpen(false)} />
    </>
  );
}
