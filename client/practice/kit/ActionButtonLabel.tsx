import { CardLabel, typography } from '@/design';

export interface ActionButtonLabelProps {
  text: string;
  color?: string;
}

/** The engraved label of a wide action button. */
export function ActionButtonLabel({ text, color }: ActionButtonLabelProps) {
  return (
    <CardLabel
      text={text}
      color={color}
      align="middle"
      fontSize={typography.size.label}
      fontWeight={typography.weight.black}
      letterSpacing={typography.tracking.wider}
    />
  );
}
