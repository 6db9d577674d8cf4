import { RegisterScreen } from '@/signin';

export default RegisterScreen;
